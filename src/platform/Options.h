#pragma once
// The program's command-line options. Parsing never prints or exits: it hands back what was asked
// for, or one line saying what is wrong, and main decides what to do with either.

#include <QString>
#include <QStringList>
#include <optional>
#include <variant>

namespace platform {

struct Options {
    std::optional<QString> configFile;  // --config FILE: settings that override the built-in ones
    std::optional<QString> webSpace;    // --web-space URL: where the app's web space is
    // --position: "system" (the device's position service), "none" (no sensor) or an NMEA log to replay.
    QString position = QStringLiteral("system");
    bool helpRequested = false;
    bool versionRequested = false;
};

// `arguments` as the program received them, its own name first. The error is one line, ready to print.
std::variant<Options, QString> parseOptions(const QStringList& arguments);

// The text that --help prints and the line that --version prints.
QString helpText();
QString versionText();

}  // namespace platform
