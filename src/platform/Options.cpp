/*
 * Turns the argument list into an Options value or a single error line, and builds the help and
 * version texts. parseOptions and helpText each make their own OptionSet and register it with a
 * fresh parser, so no parsing state is shared between calls. Syntax errors are reported first,
 * then stray arguments, then an unreadable position log. Help and version requests are only
 * recorded, so a bad option beside --help still gives an error.
 */
#include "platform/Options.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFile>

namespace platform {

namespace {

constexpr QLatin1String kProgram("zelk2");

// Every option lives here once: the parser and the help text come from the same list, and reading
// the values back happens in parseOptions alone.
struct OptionSet {
    // Declared as ordinary options, so that parsing them only marks them as set and the caller
    // stays in charge of printing.
    QCommandLineOption help{{QStringLiteral("h"), QStringLiteral("help")}, QStringLiteral("Show this help.")};
    QCommandLineOption version{{QStringLiteral("v"), QStringLiteral("version")},
                               QStringLiteral("Show the program's version.")};
    QCommandLineOption config{QStringLiteral("config"),
                              QStringLiteral("Read settings from FILE; its keys override the built-in ones."),
                              QStringLiteral("FILE")};
    QCommandLineOption webSpace{
        QStringLiteral("web-space"),
        QStringLiteral("Load the photos, flyers, calendars and newsletter from URL (http, "
                       "https or file) or from a folder, in place of the configured web space."),
        QStringLiteral("URL")};
    QCommandLineOption position{
        QStringLiteral("position"),
        QStringLiteral("Where positions come from: system (the device's position service, the default), "
                       "none (no sensor), or an NMEA log FILE, replayed from its start for each listener."),
        QStringLiteral("SOURCE")};

    void addTo(QCommandLineParser& parser) const {
        parser.setApplicationDescription(QStringLiteral("A touch-screen guide to the town of Hiyahara."));
        // "-config" reads as "--config"; nothing here is a cluster of one-letter flags.
        parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
        parser.addOptions({help, version, config, webSpace, position});
    }
};

QString dashed(const QString& name) {
    // Qt reports unknown names without their dashes, so they are put back by length: "x" becomes
    // "-x" and "confg" becomes "--confg".
    return (name.size() == 1 ? QStringLiteral("-") : QStringLiteral("--")) + name;
}

QString errorLine(const QString& problem) {
    return kProgram + QStringLiteral(": ") + problem + QStringLiteral(" (see --help)");
}

}  // namespace

std::variant<Options, QString> parseOptions(const QStringList& arguments) {
    OptionSet set;
    QCommandLineParser parser;
    set.addTo(parser);
    // parse() reports failure through its result, whereas QCommandLineParser::process() would
    // print the message and exit by itself.
    if (!parser.parse(arguments)) {
        if (!parser.unknownOptionNames().isEmpty())
            return errorLine(
                QStringLiteral("unknown option '%1'").arg(dashed(parser.unknownOptionNames().first())));
        // Qt's own wording, such as "Missing value after '--config'.", fitted into our one line.
        QString problem = parser.errorText();
        if (problem.endsWith(u'.')) problem.chop(1);
        // The text follows "zelk2: ", so its capital goes. The test guards problem[0], which needs
        // at least one character.
        if (!problem.isEmpty()) problem[0] = problem[0].toLower();
        return errorLine(problem);
    }
    if (!parser.positionalArguments().isEmpty())
        return errorLine(
            QStringLiteral("unexpected argument '%1'").arg(parser.positionalArguments().first()));

    Options options;
    options.helpRequested = parser.isSet(set.help);
    options.versionRequested = parser.isSet(set.version);
    // isSet tells an option that was left out from one given an empty value, as in "--config=".
    // When an option is repeated, value() returns the last one given.
    if (parser.isSet(set.config)) options.configFile = parser.value(set.config);
    if (parser.isSet(set.webSpace)) options.webSpace = parser.value(set.webSpace);
    if (parser.isSet(set.position)) {
        options.position = parser.value(set.position);
        // The two words are matched exactly, so "System" is taken as a file name, and a log really
        // named "none" has to be given as "./none".
        const bool named =
            options.position == QLatin1String("system") || options.position == QLatin1String("none");
        if (!named) {
            // Opened only to find out now whether it can be read; the content is not looked at,
            // and the file closes again at the end of this block.
            QFile log(options.position);
            if (!log.open(QIODevice::ReadOnly))
                return errorLine(QStringLiteral("cannot read the position log '%1': %2")
                                     .arg(options.position, log.errorString()));
        }
    }
    return options;
}

QString helpText() {
    OptionSet set;
    QCommandLineParser parser;
    set.addTo(parser);
    // The usage line names the program, not the path it was started by.
    QString text = parser.helpText();
    // Replaces the text up to the first line break and keeps the break itself, so the description
    // and option list after it stay as Qt laid them out.
    text.replace(0, text.indexOf(u'\n'), QStringLiteral("Usage: %1 [options]").arg(kProgram));
    return text;
}

QString versionText() {
    // The number is whatever QCoreApplication holds at the time of the call, so it has to be set
    // beforehand.
    return kProgram + u' ' + QCoreApplication::applicationVersion();
}

}  // namespace platform
