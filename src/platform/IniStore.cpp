#include "platform/IniStore.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>
#include <limits>

#include "stage/services/Trace.h"

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <unistd.h>
#endif

namespace platform {

namespace {

// The store holds a handful of numbers; anything much bigger is not our file, and is not read whole.
constexpr qint64 kLargestStoreFile = qint64{64} * 1024;

constexpr QLatin1String kStoreFolder("zelk2");
constexpr QLatin1String kStoreFile("mydata01.ini");

std::optional<QByteArray> readSmallFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
    QByteArray text = file.read(kLargestStoreFile + 1);
    if (text.size() > kLargestStoreFile) {
        qCDebug(stage::trace) << "store: ignoring" << path << "as it is larger than a store can be";
        return std::nullopt;
    }
    return text;
}

// An unsigned decimal number in the range of `unsigned`: digits only, no sign, no spaces inside.
std::optional<unsigned> parseUnsigned(const QString& text) {
    if (text.isEmpty()) return std::nullopt;
    quint64 value = 0;
    for (QChar c : text) {
        if (c < u'0' || c > u'9') return std::nullopt;
        value = value * 10 + static_cast<quint64>(c.unicode() - u'0');
        if (value > std::numeric_limits<unsigned>::max()) return std::nullopt;
    }
    return static_cast<unsigned>(value);
}

// Keys the store writes are plain identifiers; entries with other keys, or with values holding control
// characters, are what is left of a garbled file and are not carried into the next version of it.
bool isCleanEntry(const IniEntry& entry) {
    if (entry.key.isEmpty()) return false;
    for (QChar c : entry.key) {
        if (!(c.isLetterOrNumber() && c.unicode() < 128) && c != u'_' && c != u'.' && c != u'-') return false;
    }
    for (QChar c : entry.value) {
        if (c.category() == QChar::Other_Control || c == QChar::ReplacementCharacter) return false;
    }
    return true;
}

// Whether what was written to `file` has reached the disk. Space is often only taken at this point, so
// a full disk may first show here.
bool syncedToDisk(QFileDevice& file) {
#ifdef Q_OS_UNIX
    return ::fsync(file.handle()) == 0;
#else
    Q_UNUSED(file);
    return true;
#endif
}

// Makes the rename that committed the file survive a power cut, not only a crash of the program.
void syncFolder(const QString& folder) {
#ifdef Q_OS_UNIX
    int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
#else
    Q_UNUSED(folder);
#endif
}

}  // namespace

std::vector<IniEntry> parseIni(const QByteArray& text, std::vector<int>* malformedLines) {
    std::vector<IniEntry> entries;
    int number = 0;
    for (const QByteArray& rawLine : text.split('\n')) {
        ++number;
        QString line = QString::fromUtf8(rawLine).trimmed();
        if (line.isEmpty() || line.startsWith(u'#') || line.startsWith(u';')) continue;
        if (line.startsWith(u'[') && line.endsWith(u']')) continue;
        qsizetype equals = line.indexOf(u'=');
        if (equals < 0) {
            if (malformedLines) malformedLines->push_back(number);
            continue;
        }
        entries.push_back({number, line.left(equals).trimmed(), line.mid(equals + 1).trimmed()});
    }
    return entries;
}

IniStore::IniStore(QString path) : path_(std::move(path)) {
    removeLeftovers();
}

void IniStore::removeLeftovers() const {
    // A write that was killed between making its temporary file and renaming it leaves that file, named
    // after the store and six letters of its own, beside the store. Nothing else of ours is named so.
    const QFileInfo store(path_);
    const QString pattern = store.fileName() + QStringLiteral(".??????");
    for (const QFileInfo& left :
         QDir(store.absolutePath()).entryInfoList({pattern}, QDir::Files | QDir::Hidden)) {
        if (QFile::remove(left.absoluteFilePath()))
            qCDebug(stage::trace) << "store: removed the leftover" << left.fileName();
    }
}

QString IniStore::defaultPath() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + u'/' + kStoreFolder +
           u'/' + kStoreFile;
}

std::optional<unsigned> IniStore::readUInt(const QString& key) const {
    std::optional<QByteArray> text = readSmallFile(path_);
    if (!text) return std::nullopt;
    std::optional<unsigned> found;
    // The last line for a key wins, as it would for anyone editing the file by hand.
    for (const IniEntry& entry : parseIni(*text)) {
        if (entry.key == key) found = parseUnsigned(entry.value);
    }
    return found;
}

bool IniStore::writeUInt(const QString& key, unsigned value) {
    std::vector<IniEntry> kept;
    if (std::optional<QByteArray> text = readSmallFile(path_)) {
        for (IniEntry& entry : parseIni(*text)) {
            if (entry.key == key || !isCleanEntry(entry)) continue;
            std::erase_if(kept, [&](const IniEntry& e) { return e.key == entry.key; });
            kept.push_back(std::move(entry));
        }
    }
    kept.push_back({0, key, QString::number(value)});

    QString folder = QFileInfo(path_).absolutePath();
    if (!QDir().mkpath(folder)) {
        qCDebug(stage::trace) << "store: cannot make the folder" << folder;
        return false;
    }
    QByteArray out = "[General]\n";
    for (const IniEntry& entry : kept) out += entry.key.toUtf8() + '=' + entry.value.toUtf8() + '\n';

    // QSaveFile writes a temporary file beside the store and renames it over the store. Its commit does
    // not report a flush that failed (a full disk), so the bytes are flushed and synced to the disk here
    // first, and only a temporary file known to be whole replaces the store.
    QSaveFile file(path_);
    if (!file.open(QIODevice::WriteOnly) || file.write(out) != out.size() || !file.flush() ||
        !syncedToDisk(file) || !file.commit()) {
        // The temporary file goes with `file`; the store as it was stays in place.
        qCDebug(stage::trace) << "store: cannot write" << path_ << file.errorString();
        file.cancelWriting();
        return false;
    }
    syncFolder(folder);
    qCDebug(stage::trace) << "store:" << key << "=" << value;
    return true;
}

}  // namespace platform
