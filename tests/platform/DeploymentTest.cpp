// The deployment settings as the built-in file, a --config file and --web-space make them, and the
// command-line options that name those files.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "platform/DeploymentLoader.h"
#include "platform/Options.h"

namespace {

using platform::loadDeployment;

// Each call truncates and rewrites the same site.ini, so a table of cases can reuse one folder.
// The text is on disk by the time the path is returned, because the local QFile closes as it goes
// out of scope.
QString writeConfig(const QTemporaryDir& dir, const QByteArray& text) {
    QString path = dir.filePath("site.ini");
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(text);
    return path;
}

// With neither a config file nor a web space given, the settings come from the built-in file
// alone, so a change to that file must be matched here.
TEST(DeploymentTest, BuiltInSettings) {
    auto loaded = loadDeployment(std::nullopt, std::nullopt);
    // The variant holds either the settings or an error text. The streamed std::get<QString> runs
    // only when the assertion fails, so it does not throw on a good result.
    ASSERT_TRUE(std::holds_alternative<app::Deployment>(loaded)) << std::get<QString>(loaded).toStdString();
    const auto& d = std::get<app::Deployment>(loaded);
    EXPECT_TRUE(d.webSpace.isEmpty());
    EXPECT_EQ(d.storeHost, "play.google.com");
    EXPECT_EQ(d.tweetHost, "twitter.com");
    EXPECT_EQ(d.eventBlog, QUrl("https://events.hiyahara.example/"));
    EXPECT_EQ(d.socialHost, "social.hiyahara.example");
    EXPECT_EQ(d.socialPageName, QString::fromUtf8("ゼルク２ 灯谷原"));
    EXPECT_EQ(d.socialPageNumber, "100000000000201");
    EXPECT_EQ(d.makerMail, "maker@zelk2.example");
    EXPECT_DOUBLE_EQ(d.gridOriginLatitude, 43.00);
    EXPECT_DOUBLE_EQ(d.gridOriginLongitude, 145.00);
}

// The text mixes a comment, a blank line, and keys with and without spaces around the equals sign;
// all of these must parse.
TEST(DeploymentTest, ConfigFileOverridesOnlyTheKeysItNames) {
    QTemporaryDir dir;
    QString config = writeConfig(dir,
                                 "# a site of our own\n"
                                 "webSpace = https://town.example/guide\n"
                                 "gridOriginLatitude = -33.87\n"
                                 "\n"
                                 "gridOriginLongitude=151.21\n");
    auto loaded = loadDeployment(config, std::nullopt);
    ASSERT_TRUE(std::holds_alternative<app::Deployment>(loaded)) << std::get<QString>(loaded).toStdString();
    const auto& d = std::get<app::Deployment>(loaded);
    // The file gives the address without a final slash and the loader adds it. Without that slash,
    // resolving a relative address against it would replace "guide" instead of going below it.
    EXPECT_EQ(d.webSpace, QUrl("https://town.example/guide/"));
    EXPECT_DOUBLE_EQ(d.gridOriginLatitude, -33.87);
    EXPECT_DOUBLE_EQ(d.gridOriginLongitude, 151.21);
    // Keys that the file leaves out keep their built-in values.
    EXPECT_EQ(d.storeHost, "play.google.com");
    EXPECT_EQ(d.makerMail, "maker@zelk2.example");
}

TEST(DeploymentTest, BadConfigFilesNameWhatIsWrong) {
    QTemporaryDir dir;
    struct Case {
        QByteArray text;
        // Fragments that must all appear in the message, so its exact wording can change without
        // breaking the test.
        QStringList inMessage;
    };
    const std::vector<Case> cases = {
        {"fooBar = 1\n", {"unknown key 'fooBar'", "line 1"}},
        {"# fine\nstoreHost play.google.com\n", {"line 2", "key = value"}},
        {"webSpace = ftp://files.example/\n", {"webSpace", "'ftp://files.example/'"}},
        {"webSpace = /no/such/folder\n", {"webSpace", "'/no/such/folder'"}},
        {"eventBlog = not a url\n", {"eventBlog", "'not a url'"}},
        {"socialPageNumber = 12ab\n", {"socialPageNumber", "'12ab'"}},
        {"storeHost = \n", {"storeHost"}},
        {"makerMail = nobody\n", {"makerMail", "'nobody'"}},
        {"gridOriginLatitude = north\n", {"gridOriginLatitude", "'north'", "not a number"}},
        {"gridOriginLatitude = 43.005\n", {"gridOriginLatitude", "'43.005'", "0.01"}},
        {"gridOriginLatitude = 90.01\n", {"gridOriginLatitude", "'90.01'", "-90..90"}},
        {"gridOriginLongitude = -180.5\n", {"gridOriginLongitude", "'-180.5'", "-180..180"}},
        {"gridOriginLongitude = inf\n", {"gridOriginLongitude", "'inf'"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        QString config = writeConfig(dir, c.text);
        auto loaded = loadDeployment(config, std::nullopt);
        ASSERT_TRUE(std::holds_alternative<QString>(loaded));
        const QString& error = std::get<QString>(loaded);
        // The error is one line that begins with the program's name, whichever check refused the
        // file.
        EXPECT_TRUE(error.startsWith("zelk2: ")) << error.toStdString();
        EXPECT_FALSE(error.contains(u'\n')) << error.toStdString();
        for (const QString& part : c.inMessage) EXPECT_TRUE(error.contains(part)) << error.toStdString();
    }

    // A config file that was asked for by name but does not exist is an error, not a reason to
    // fall back on the built-in settings.
    auto missing = loadDeployment(dir.filePath("absent.ini"), std::nullopt);
    ASSERT_TRUE(std::holds_alternative<QString>(missing));
    EXPECT_TRUE(std::get<QString>(missing).contains(dir.filePath("absent.ini")));
}

TEST(DeploymentTest, WebSpaceOption) {
    QTemporaryDir dir;
    // The config file holds a valid web space of its own. An accepted option must therefore win
    // over it, and a refused option must give an error rather than quietly leave the file's value
    // in force.
    QString config = writeConfig(dir, "webSpace = https://from.config.example/\n");
    struct Case {
        QString given;
        QUrl expected;  // empty: refused
    };
    const std::vector<Case> cases = {
        {"http://127.0.0.1:8080/space", QUrl("http://127.0.0.1:8080/space/")},
        {"https://town.example/", QUrl("https://town.example/")},
        {"file:///srv/webspace", QUrl("file:///srv/webspace/")},
        {dir.path(), QUrl::fromLocalFile(dir.path() + "/")},
        {dir.filePath("site.ini"), QUrl()},  // a file, not a folder
        {"ftp://files.example/", QUrl()},
        {"https://", QUrl()},
        {"", QUrl()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.given.toStdString());
        auto loaded = loadDeployment(config, c.given);
        if (c.expected.isEmpty()) {
            ASSERT_TRUE(std::holds_alternative<QString>(loaded));
            // The message names the option, so that the user does not go looking for the mistake
            // in the config file.
            EXPECT_TRUE(std::get<QString>(loaded).contains("--web-space"))
                << std::get<QString>(loaded).toStdString();
        } else {
            ASSERT_TRUE(std::holds_alternative<app::Deployment>(loaded))
                << std::get<QString>(loaded).toStdString();
            EXPECT_EQ(std::get<app::Deployment>(loaded).webSpace, c.expected);
        }
    }
}

// The order matters: the installed location is checked while bin has no webspace folder, and the
// folder is made only afterwards.
TEST(DeploymentTest, DefaultWebSpaceBesideTheProgramOrInstalled) {
    QTemporaryDir root;
    QString bin = root.filePath("bin");
    ASSERT_TRUE(QDir().mkpath(bin));
    // The share folder is never created here, so the installed location is returned without having
    // to exist.
    EXPECT_EQ(platform::defaultWebSpace(bin), QUrl::fromLocalFile(root.filePath("share/zelk2/webspace/")));
    ASSERT_TRUE(QDir().mkpath(bin + "/webspace"));
    // Once a webspace folder lies beside the program, it takes precedence over the installed one.
    EXPECT_EQ(platform::defaultWebSpace(bin), QUrl::fromLocalFile(bin + "/webspace/"));
}

TEST(OptionsTest, GoodCommandLines) {
    using platform::Options;
    // Puts the program's name first, as in a real argument list. A failed parse is recorded and
    // default options are returned, because ASSERT macros cannot be used in a function that
    // returns a value.
    auto parse = [](QStringList args) {
        args.prepend("zelk2");
        auto parsed = platform::parseOptions(args);
        EXPECT_TRUE(std::holds_alternative<Options>(parsed)) << std::get<QString>(parsed).toStdString();
        return std::holds_alternative<Options>(parsed) ? std::get<Options>(parsed) : Options{};
    };
    Options none = parse({});
    // An option that was not given is nullopt, which loadDeployment takes as "not set".
    EXPECT_EQ(none.configFile, std::nullopt);
    EXPECT_EQ(none.webSpace, std::nullopt);
    EXPECT_FALSE(none.helpRequested || none.versionRequested);

    // A value may follow its option as the next argument or after an equals sign; one command line
    // tries both.
    Options both = parse({"--config", "/etc/zelk2.ini", "--web-space=http://127.0.0.1:8000/"});
    EXPECT_EQ(both.configFile, "/etc/zelk2.ini");
    EXPECT_EQ(both.webSpace, "http://127.0.0.1:8000/");

    EXPECT_TRUE(parse({"--help"}).helpRequested);
    EXPECT_TRUE(parse({"-h"}).helpRequested);
    EXPECT_TRUE(parse({"--version"}).versionRequested);
    EXPECT_EQ(none.position, "system");
    EXPECT_EQ(parse({"--position", "none"}).position, "none");
}

TEST(OptionsTest, BadCommandLinesGiveOneLine) {
    struct Case {
        QStringList args;
        QString error;
    };
    // Messages are compared whole, so any change of wording must be made here too. The last case
    // shows that a position log is checked while the options are parsed, with the system's own
    // reason included in the message.
    const std::vector<Case> cases = {
        {{"--foo"}, "zelk2: unknown option '--foo' (see --help)"},
        {{"-x"}, "zelk2: unknown option '-x' (see --help)"},
        {{"--config"}, "zelk2: missing value after '--config' (see --help)"},
        {{"--web-space"}, "zelk2: missing value after '--web-space' (see --help)"},
        {{"stray"}, "zelk2: unexpected argument 'stray' (see --help)"},
        {{"--position", "/no/such/walk.nmea"},
         "zelk2: cannot read the position log '/no/such/walk.nmea': No such file or directory (see --help)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.join(' ').toStdString());
        auto parsed = platform::parseOptions(QStringList{"zelk2"} + c.args);
        ASSERT_TRUE(std::holds_alternative<QString>(parsed));
        EXPECT_EQ(std::get<QString>(parsed), c.error);
    }
}

TEST(OptionsTest, HelpNamesEveryOption) {
    QString help = platform::helpText();
    EXPECT_TRUE(help.startsWith("Usage: zelk2 [options]\n")) << help.toStdString();
    // A new option has to be added to this list by hand, or its absence from the help goes
    // unnoticed.
    for (const char* option : {"--config", "--web-space", "--position", "--help", "--version"})
        EXPECT_TRUE(help.contains(QLatin1String(option))) << option;
}

}  // namespace
