// Frame costs of the town map at 1080 x 1800 device pixels over the town centre, each given as a ratio
// to a plain copy of one such frame measured in the same run:
//   pan frame, warm caches, at zoom 0.4, 1 and 2.5   (target: at most 5)
//   a frame during a pinch                           (target: at most 25)
//   the worst frame of a fling into undrawn parts    (target: at most 100)
//   one address read-out                             (target: at most 1)
// Run: build/release/bench/zelk2_bench

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "app/AppRoot.h"
#include "map/MapLayers.h"
#include "map/MapPicture.h"
#include "map/TownData.h"
#include "support/FakeServices.h"

namespace {

constexpr int kDeviceWidth = 1080;
constexpr int kDeviceHeight = 1800;
constexpr double kDeviceScale = kDeviceWidth / 480.0;
const QPointF kTownCentre(1415, 477);

// The whole app with the real town, past its splash, on a hand-stepped stage.
struct Scene {
    fakes::App app;
    QImage frame{kDeviceWidth, kDeviceHeight, QImage::Format_RGB32};

    Scene() {
        auto load = map::loadTown(QStringLiteral(":/town/town.json"));
        if (!load.town) {
            std::fprintf(stderr, "%s\n", qPrintable(load.error));
            std::exit(1);
        }
        app.town = std::make_shared<const map::TownData>(std::move(*load.town));
        app.store.values = {{QStringLiteral("startCounter"), 3}, {QStringLiteral("MsgBoxLanguage"), 1}};
        app.start();
        app.run(5.2);
    }

    map::map_box& box() { return app.root->mapBox(); }
    map::MainMc& zoomLayer() { return *app.root->MainCont->MainMc; }

    void paint() {
        QPainter p(&frame);
        p.scale(kDeviceScale, kDeviceScale);
        app.stage.paint(p, QRectF(-80, 0, 640, 800));
    }

    void centreOn(QPointF mapPoint, double zoom) {
        zoomLayer().setScale(zoom);
        box().setPos(-mapPoint.x(), -mapPoint.y());
    }
};

Scene& scene() {
    static Scene s;
    return s;
}

void BM_PlainCopy(benchmark::State& state) {
    QImage source(kDeviceWidth, kDeviceHeight, QImage::Format_RGB32);
    source.fill(Qt::white);
    QImage target(kDeviceWidth, kDeviceHeight, QImage::Format_RGB32);
    for (auto _ : state) {
        QPainter p(&target);
        p.drawImage(0, 0, source);
        benchmark::DoNotOptimize(target.constBits());
    }
}

// The timed part of a pan frame, kept apart so that a profiler can be told to look at it alone.
[[gnu::noinline]] void panFrame(Scene& s) {
    s.paint();
}

void BM_PanFrame(benchmark::State& state) {
    auto& s = scene();
    const double zoom = state.range(0) / 100.0;
    s.centreOn(kTownCentre, zoom);
    // Warm the caches over the span the pan covers.
    auto& picture = *s.box().MapImg;
    picture.setUnlimitedTileBudget(true);
    for (int i = 0; i < 64; ++i) {
        s.box().setX(-kTownCentre.x() - (i % 32));
        s.paint();
    }
    picture.setUnlimitedTileBudget(false);
    int i = 0;
    for (auto _ : state) {
        s.box().setX(-kTownCentre.x() - (i++ % 32));
        panFrame(s);
    }
}

void BM_PinchFrame(benchmark::State& state) {
    auto& s = scene();
    s.centreOn(kTownCentre, 1.0);
    s.paint();
    double zoom = 1.0, step = 1.01;
    // As during a real pinch gesture: the stage holds its cached drawings while the zoom changes.
    s.app.stage.setHoldCaches(true);
    for (auto _ : state) {
        zoom *= step;
        if (zoom > 2.4 || zoom < 0.5) step = 1 / step;
        s.zoomLayer().setScale(zoom);
        s.paint();
    }
    s.app.stage.setHoldCaches(false);
}

void BM_FlingIntoUndrawnParts(benchmark::State& state) {
    auto& s = scene();
    s.centreOn(kTownCentre, 1.0);
    double x = -2300;
    double worst = 0;
    for (auto _ : state) {
        // Each frame lands on parts of the map that no tile has been drawn for.
        state.PauseTiming();
        x = x > 2000 ? -2300 : x + 700;
        s.box().setPos(x, -kTownCentre.y() + (x > 0 ? 900 : -900));
        state.ResumeTiming();
        const auto start = std::chrono::steady_clock::now();
        s.paint();
        worst = std::max(
            worst,
            std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count());
    }
    state.counters["worst_ns"] = worst;
}

void BM_AddressReadOut(benchmark::State& state) {
    auto& s = scene();
    s.centreOn(kTownCentre, 1.0);
    auto& container = *s.app.root->MainCont;
    int i = 0;
    for (auto _ : state) {
        container.GetTownName(QPointF(200 + (i % 80), 380 + (i % 40)));
        ++i;
    }
}

BENCHMARK(BM_PlainCopy);
BENCHMARK(BM_PanFrame)->Arg(40)->Arg(100)->Arg(250);
BENCHMARK(BM_PinchFrame);
BENCHMARK(BM_FlingIntoUndrawnParts)->Iterations(24);
BENCHMARK(BM_AddressReadOut);

// Collects each run's time per iteration, to print the ratios after the table.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const auto& r : runs) {
            // With repetitions, the median of each benchmark; without, its one run.
            const bool median = r.run_type == Run::RT_Aggregate && r.aggregate_name == "median";
            if (!median && r.run_type != Run::RT_Iteration) continue;
            const std::string key = median ? r.run_name.str() : r.benchmark_name();
            times[key] = r.GetAdjustedRealTime();
            if (auto it = r.counters.find("worst_ns"); it != r.counters.end())
                times[key + " worst"] = it->second.value;
        }
    }
    std::map<std::string, double> times;
};

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication qapp(argc, argv);
    // Medians of five runs unless told otherwise: single runs on a shared machine wander too much.
    std::vector<char*> args(argv, argv + argc);
    std::string repetitions = "--benchmark_repetitions=5";
    std::string aggregates = "--benchmark_report_aggregates_only=true";
    if (argc == 1) {
        args.push_back(repetitions.data());
        args.push_back(aggregates.data());
    }
    int count = static_cast<int>(args.size());
    benchmark::Initialize(&count, args.data());
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const double copy = reporter.times["BM_PlainCopy"];
    if (copy <= 0) return 0;
    struct Target {
        const char* name;
        double most;
    };
    const Target targets[] = {
        {"BM_PanFrame/40", 5},
        {"BM_PanFrame/100", 5},
        {"BM_PanFrame/250", 5},
        {"BM_PinchFrame", 25},
        {"BM_FlingIntoUndrawnParts/iterations:24 worst", 100},
        {"BM_AddressReadOut", 1},
    };
    std::printf("\nratio to a plain copy of one 1080 x 1800 frame (target in brackets)\n");
    for (const Target& t : targets) {
        auto it = reporter.times.find(t.name);
        if (it == reporter.times.end()) continue;
        std::printf("  %-42s %7.2f  (<= %g)\n", t.name, it->second / copy, t.most);
    }
    std::printf("  tiles cached: %zu of at most %zu\n", scene().box().MapImg->cachedTiles(),
                map::MapPicture::kMaxTiles);
    benchmark::Shutdown();
    return 0;
}
