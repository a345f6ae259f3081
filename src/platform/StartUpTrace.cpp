#include "platform/StartUpTrace.h"

#include <unistd.h>
#include <QByteArray>
#include <QFile>
#include <QLoggingCategory>
#include <QString>
#include <ctime>

namespace platform {

namespace {

Q_LOGGING_CATEGORY(startUp, "zelk2.startup", QtWarningMsg)

// The 22nd field of /proc/self/stat: the process's start in clock ticks after boot. The second field,
// the program's name, stands in parentheses and may hold spaces, so the count starts after its ')'.
double startTicksAfterBoot() {
    QFile stat(QStringLiteral("/proc/self/stat"));
    if (!stat.open(QIODevice::ReadOnly)) return -1;
    const QByteArray line = stat.readAll();
    const qsizetype close = line.lastIndexOf(')');
    if (close < 0) return -1;
    const QList<QByteArray> fields = line.mid(close + 2).split(' ');
    constexpr int kStartTimeAfterName = 19;  // field 22 counted from field 3
    if (fields.size() <= kStartTimeAfterName) return -1;
    bool ok = false;
    const double ticks = fields[kStartTimeAfterName].toDouble(&ok);
    return ok ? ticks : -1;
}

}  // namespace

double msSinceProcessStart() {
    const double ticks = startTicksAfterBoot();
    const long ticksPerSecond = sysconf(_SC_CLK_TCK);
    timespec now{};
    if (ticks < 0 || ticksPerSecond <= 0 || clock_gettime(CLOCK_BOOTTIME, &now) != 0) return -1;
    const double nowMs = static_cast<double>(now.tv_sec) * 1000.0 + static_cast<double>(now.tv_nsec) / 1e6;
    return nowMs - ticks * 1000.0 / static_cast<double>(ticksPerSecond);
}

void noteFramePainted() {
    static bool painted = false;
    if (painted) return;
    painted = true;
    if (startUp().isInfoEnabled())
        qCInfo(startUp).noquote()
            << QStringLiteral("first frame after %1 ms").arg(msSinceProcessStart(), 0, 'f', 0);
}

}  // namespace platform
