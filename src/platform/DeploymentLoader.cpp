/*
 * Fills one app::Deployment by laying sources over each other: the built-in file, then an optional
 * config file, then an optional web space address. Both files go through applyFile, which finds
 * each key in kKeys and lets that key's reader check the text and store the value. A reader hands
 * back a Problem when the text is wrong, and the first Problem ends the load. Keys that a later
 * source leaves out keep the value they had, so the order of the steps in loadDeployment decides
 * which source wins.
 */
#include "platform/DeploymentLoader.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "platform/IniStore.h"

namespace platform {

namespace {

// The ":/" prefix makes QFile read from the resources compiled into the program, so applyFile
// treats this file like one on disk.
constexpr QLatin1String kBuiltInFile(":/deployment.ini");
constexpr QLatin1String kProgram("zelk2");

// The map's grid is laid out in hundredths of a degree, so its origin must sit on one of them.
constexpr double kGridStep = 0.01;
constexpr double kGridTolerance = 1e-6;  // in steps: room for the decimal text's rounding, nothing more
constexpr double kLatitudeLimit = 90;
constexpr double kLongitudeLimit = 180;

constexpr QLatin1String kNotAWebSpace("not an http, https or file address, nor an existing folder");

// A reason a value is wrong, or nothing when it is fine.
using Problem = std::optional<QString>;

bool isWebScheme(const QString& scheme) {
    return scheme == QLatin1String("http") || scheme == QLatin1String("https");
}

// The address always ends with '/', so that everything in the web space lies below it.
QUrl asFolder(QUrl url) {
    if (!url.path().endsWith(u'/')) url.setPath(url.path() + u'/');
    return url;
}

// An http, https or file address, or a folder that exists on this machine.
std::optional<QUrl> webSpaceFrom(const QString& text) {
    QUrl url(text, QUrl::StrictMode);
    // A plain path such as "/srv/web" has no scheme, so it fails both address tests and reaches
    // the folder test. A file address is accepted without checking that it exists, unlike a plain
    // path.
    QString scheme = url.scheme().toLower();
    if (url.isValid() && isWebScheme(scheme) && !url.host().isEmpty()) return asFolder(url);
    if (url.isValid() && scheme == QLatin1String("file") && !url.path().isEmpty()) return asFolder(url);
    QFileInfo folder(text);
    // A relative folder is pinned to the current directory here, so the address stays right if
    // that directory changes later.
    if (!text.isEmpty() && folder.isDir()) return asFolder(QUrl::fromLocalFile(folder.absoluteFilePath()));
    return std::nullopt;
}

Problem readWebSpace(const QString& text, app::Deployment& into) {
    // Empty text is a valid setting here: it clears a web space set by an earlier file. The
    // --web-space option goes straight to webSpaceFrom, which refuses empty text.
    if (text.isEmpty()) {
        into.webSpace = QUrl();
        return std::nullopt;
    }
    std::optional<QUrl> url = webSpaceFrom(text);
    if (!url) return QString(kNotAWebSpace);
    into.webSpace = *url;
    return std::nullopt;
}

Problem readWebPage(const QString& text, QUrl& into) {
    QUrl url(text, QUrl::StrictMode);
    if (!url.isValid() || !isWebScheme(url.scheme().toLower()) || url.host().isEmpty())
        return QStringLiteral("not an http or https address");
    into = url;
    return std::nullopt;
}

Problem readHost(const QString& text, QString& into) {
    QUrl url;
    url.setHost(text, QUrl::StrictMode);
    if (text.isEmpty() || !url.isValid() || url.host().isEmpty()) return QStringLiteral("not a host name");
    // Stores QUrl's normalised form rather than the text as typed, so "Example.COM" becomes
    // "example.com".
    into = url.host();
    return std::nullopt;
}

Problem readText(const QString& text, QString& into) {
    if (text.isEmpty()) return QStringLiteral("empty");
    into = text;
    return std::nullopt;
}

Problem readDigits(const QString& text, QString& into) {
    if (text.isEmpty() || std::any_of(text.begin(), text.end(), [](QChar c) { return !c.isDigit(); }))
        return QStringLiteral("not a number of digits 0 to 9");
    // Kept as text, so leading zeros survive and the length is not bound by an integer type.
    into = text;
    return std::nullopt;
}

Problem readMail(const QString& text, QString& into) {
    qsizetype at = text.indexOf(u'@');
    // Exactly one '@' with something on both sides: "a@b" passes, while "a@" fails because its '@'
    // is the last character. Text without '@' gives -1 and fails the first test.
    bool oneAt = at > 0 && at == text.lastIndexOf(u'@') && at < text.size() - 1;
    bool noSpace = std::none_of(text.begin(), text.end(), [](QChar c) { return c.isSpace(); });
    if (!oneAt || !noSpace) return QStringLiteral("not a mail address");
    into = text;
    return std::nullopt;
}

Problem readGridDegrees(const QString& text, double limit, double& into) {
    bool ok = false;
    double degrees = text.toDouble(&ok);
    if (!ok || !std::isfinite(degrees)) return QStringLiteral("not a number");
    if (std::abs(degrees) > limit) return QStringLiteral("outside -%1..%1 degrees").arg(limit);
    // 0.01 has no exact binary form, so the quotient is compared with its nearest whole number
    // instead of being tested for equality. "35.29" gives about 3529 steps and passes; "35.295"
    // gives about 3529.5, half a step off, and is refused.
    double steps = degrees / kGridStep;
    if (std::abs(steps - std::round(steps)) > kGridTolerance)
        return QStringLiteral("not a whole multiple of 0.01 degree");
    // Rebuilt from the whole step count, so different spellings of one grid line, such as "35.29"
    // and "35.290", store the same number.
    into = std::round(steps) * kGridStep;
    return std::nullopt;
}

// Each key of the settings, and how its text becomes a value of the settings.
struct Key {
    QLatin1String name;
    // Stores the value only when it returns nothing; on a Problem the field keeps what it had. A
    // plain function pointer is enough because the lambdas below capture nothing.
    Problem (*read)(const QString& text, app::Deployment& into);
};

// The full set of accepted keys: a name without an entry here is refused as unknown, so a new
// setting needs its line in this table before any file may use it.
constexpr std::array kKeys = {
    Key{QLatin1String("webSpace"), readWebSpace},
    Key{QLatin1String("storeHost"),
        [](const QString& t, app::Deployment& d) { return readHost(t, d.storeHost); }},
    Key{QLatin1String("tweetHost"),
        [](const QString& t, app::Deployment& d) { return readHost(t, d.tweetHost); }},
    Key{QLatin1String("eventBlog"),
        [](const QString& t, app::Deployment& d) { return readWebPage(t, d.eventBlog); }},
    Key{QLatin1String("socialHost"),
        [](const QString& t, app::Deployment& d) { return readHost(t, d.socialHost); }},
    Key{QLatin1String("socialPageName"),
        [](const QString& t, app::Deployment& d) { return readText(t, d.socialPageName); }},
    Key{QLatin1String("socialPageNumber"),
        [](const QString& t, app::Deployment& d) { return readDigits(t, d.socialPageNumber); }},
    Key{QLatin1String("makerMail"),
        [](const QString& t, app::Deployment& d) { return readMail(t, d.makerMail); }},
    Key{QLatin1String("gridOriginLatitude"),
        [](const QString& t, app::Deployment& d) {
            return readGridDegrees(t, kLatitudeLimit, d.gridOriginLatitude);
        }},
    Key{QLatin1String("gridOriginLongitude"),
        [](const QString& t, app::Deployment& d) {
            return readGridDegrees(t, kLongitudeLimit, d.gridOriginLongitude);
        }},
};

QString errorLine(const QString& problem) {
    return kProgram + QStringLiteral(": ") + problem;
}

// Applies the settings of one file over `into`. `shownName` is how messages name the file.
Problem applyFile(const QString& path, const QString& shownName, app::Deployment& into) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QStringLiteral("cannot read the settings file '%1': %2").arg(shownName, file.errorString());
    std::vector<int> malformed;
    std::vector<IniEntry> entries = parseIni(file.readAll(), &malformed);
    // Checked before any entry is applied, so a line without '=' is reported ahead of a bad value
    // that stands higher up in the file.
    if (!malformed.empty())
        return QStringLiteral("%1 line %2: expected key = value").arg(shownName).arg(malformed.front());
    // Entries are applied in file order, so the last of several lines for one key wins, though
    // each of them must be valid. A failure partway leaves the earlier entries in `into`;
    // loadDeployment then returns the error and drops the half-filled settings.
    for (const IniEntry& entry : entries) {
        auto key =
            std::find_if(kKeys.begin(), kKeys.end(), [&](const Key& k) { return k.name == entry.key; });
        if (key == kKeys.end())
            return QStringLiteral("%1 line %2: unknown key '%3'")
                .arg(shownName)
                .arg(entry.line)
                .arg(entry.key);
        if (Problem problem = key->read(entry.value, into))
            return QStringLiteral("%1 line %2: bad value for %3: '%4' (%5)")
                .arg(shownName)
                .arg(entry.line)
                .arg(entry.key, entry.value, *problem);
    }
    return std::nullopt;
}

}  // namespace

std::variant<app::Deployment, QString> loadDeployment(const std::optional<QString>& configFile,
                                                      const std::optional<QString>& webSpace) {
    app::Deployment deployment;
    if (Problem problem = applyFile(kBuiltInFile, QStringLiteral("built-in settings"), deployment))
        return errorLine(*problem);
    // A config file that was asked for must be readable and valid; a failure is not covered by
    // falling back to the built-in settings.
    if (configFile) {
        if (Problem problem = applyFile(*configFile, *configFile, deployment)) return errorLine(*problem);
    }
    // Applied last so that it beats both files. A bad webSpace key in a file is still an error,
    // even when this option would have replaced it.
    if (webSpace) {
        std::optional<QUrl> url = webSpaceFrom(*webSpace);
        if (!url)
            return errorLine(
                QStringLiteral("bad value for --web-space: '%1' (%2)").arg(*webSpace, kNotAWebSpace));
        deployment.webSpace = *url;
    }
    return deployment;
}

QUrl defaultWebSpace(const QString& programDir) {
    QDir dir(programDir);
    QString beside = dir.absoluteFilePath(QStringLiteral("webspace"));
    // For a program in "/opt/z/bin" this tries "/opt/z/bin/webspace", then settles on
    // "/opt/z/share/zelk2/webspace". The second folder is not checked, so the address may name one
    // that is absent.
    QString folder = QFileInfo(beside).isDir()
                         ? beside
                         : QDir::cleanPath(dir.absoluteFilePath(QStringLiteral("../share/zelk2/webspace")));
    return asFolder(QUrl::fromLocalFile(folder));
}

}  // namespace platform
