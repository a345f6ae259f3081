// Zelk2: the options, the platform's services, the root of the app, and the run.

#include <QApplication>
#include <QIcon>
#include <cstdio>
#ifdef __GLIBC__
#include <malloc.h>
#endif
#include <future>
#include <memory>
#include <variant>

#include "app/AppRoot.h"
#include "map/TownData.h"
#include "platform/DeploymentLoader.h"
#include "platform/DesktopOpener.h"
#include "platform/IniStore.h"
#include "platform/Options.h"
#include "platform/QtGeoSensor.h"
#include "platform/QtPdfViewHost.h"
#include "platform/QtWebClient.h"
#include "platform/StageView.h"
#include "platform/SteadyClock.h"
#include "platform/UnavailableServices.h"

namespace {

constexpr int kUsageError = 2;
constexpr int kNoDisplay = 1;
constexpr int kBrokenBuild = 3;

void printLine(const QString& line) {
    std::fprintf(stderr, "%s\n", line.toLocal8Bit().constData());
}

bool haveDisplay() {
    return !qEnvironmentVariableIsEmpty("DISPLAY") || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") ||
           !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM");
}

}  // namespace

// An exception that reaches main ends the program, as it should.
int main(int argc, char** argv) {  // NOLINT(bugprone-exception-escape)
#ifdef __GLIBC__
    // Photos, flyers and the town are decoded on worker threads, and glibc gives each thread a heap of its
    // own that keeps what was freed in it: every page's pictures would stay resident long after it
    // closed. Two heaps keep the memory a tour of the whole guide needs to about four fifths.
    mallopt(M_ARENA_MAX, 2);
#endif
    QCoreApplication::setApplicationVersion(QStringLiteral(ZELK2_VERSION));
    QStringList arguments;
    for (int i = 0; i < argc; ++i) arguments << QString::fromLocal8Bit(argv[i]);

    const auto parsed = platform::parseOptions(arguments);
    if (const auto* error = std::get_if<QString>(&parsed)) {
        printLine(*error);
        return kUsageError;
    }
    const auto& options = std::get<platform::Options>(parsed);
    if (options.helpRequested || options.versionRequested) {
        std::printf("%s\n", (options.helpRequested ? platform::helpText() : platform::versionText())
                                .toLocal8Bit()
                                .constData());
        return 0;
    }
    auto loaded = platform::loadDeployment(options.configFile, options.webSpace);
    if (const auto* error = std::get_if<QString>(&loaded)) {
        printLine(*error);
        return kUsageError;
    }
    if (!haveDisplay()) {
        printLine(
            QStringLiteral("zelk2: no display found (DISPLAY and WAYLAND_DISPLAY are unset); run it on a "
                           "desktop, or under xvfb-run"));
        return kNoDisplay;
    }

    // The town takes a good part of the start-up to read; it is read while Qt sets itself up.
    auto townLoad =
        std::async(std::launch::async, [] { return map::loadTown(QStringLiteral(":/town/town.json")); });

    QApplication qapp(argc, argv);
    QApplication::setApplicationName(QStringLiteral("zelk2"));
    QApplication::setApplicationDisplayName(QStringLiteral("Zelk2"));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/art/icon/zelk2.svg")));

    app::Deployment deployment = std::get<app::Deployment>(loaded);
    if (deployment.webSpace.isEmpty()) {
        deployment.webSpace = platform::defaultWebSpace(QApplication::applicationDirPath());
    }

    platform::SteadyClock clock;
    stage::Stage stage(clock);
    platform::StageView view(stage);
    view.setWindowTitle(QStringLiteral("Zelk2"));
    // Pictures are fetched for the window's size when they are asked for.
    platform::QtWebClient web(
        {.pixelsPerUnit = [&view] { return view.stageToWidget().m11() * view.devicePixelRatioF(); }});
    platform::IniStore store(platform::IniStore::defaultPath());
    platform::DesktopOpener opener;
    platform::NoGeoSensor noSensor;
    std::unique_ptr<platform::QtGeoSensor> sensor;
    if (options.position == QLatin1String("system"))
        sensor = platform::QtGeoSensor::system();
    else if (options.position != QLatin1String("none"))
        sensor = platform::QtGeoSensor::replay(options.position);
    stage::GeoSensor& geo = sensor ? static_cast<stage::GeoSensor&>(*sensor) : noSensor;
    platform::QtPdfViewHost pdf(view, web);
    const app::Services services{stage, web, store, opener, geo, pdf, deployment};

    // Everything above needs no town, so it is made while the town is still being read.
    auto town = townLoad.get();
    if (!town.town) {
        printLine(QStringLiteral("zelk2: the built-in town is broken: ") + town.error);
        return kBrokenBuild;
    }

    auto root = std::make_shared<app::AppRoot>(services,
                                               std::make_shared<const map::TownData>(std::move(*town.town)));
    stage.root().addChild(root);
    // The whole start-up runs before the window first paints.
    stage.runPendingSetUps();
    view.show();
    const int status = QApplication::exec();
    stage.root().removeChild(*root);
    return status;
}
