// The benchmark: frame costs of the map and of the list screens, each printed at the end as a ratio to a
// plain copy of one 1080 x 1800 frame measured in the same run, beside its target.
// Run: build/release/bench/zelk2_bench

#include <benchmark/benchmark.h>

#include <QApplication>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "Scene.h"
#include "map/MapPicture.h"

namespace bench {

Scene& scene() {
    static Scene s;
    return s;
}

}  // namespace bench

namespace {

using bench::kDeviceHeight;
using bench::kDeviceWidth;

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

BENCHMARK(BM_PlainCopy);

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
        {"BM_ListScrollFrame/22", 10},
        {"BM_ListScrollFrame/2", 10},
        {"BM_OpenBarsList/iterations:10", 150},
        {"BM_PhotosArriving/iterations:4 worst", 100},
    };
    std::printf("\nratio to a plain copy of one 1080 x 1800 frame (target in brackets)\n");
    for (const Target& t : targets) {
        auto it = reporter.times.find(t.name);
        if (it == reporter.times.end()) continue;
        std::printf("  %-42s %7.2f  (<= %g)\n", t.name, it->second / copy, t.most);
    }
    const double bars = reporter.times["BM_ListScrollFrame/22"],
                 books = reporter.times["BM_ListScrollFrame/2"];
    if (bars > 0 && books > 0)
        std::printf("  %-42s %7.2f  (<= 1.33)\n", "bars list scroll frame / books list", bars / books);
    std::printf("  tiles cached: %zu of at most %zu\n", bench::scene().box().MapImg->cachedTiles(),
                map::MapPicture::kMaxTiles);
    benchmark::Shutdown();
    return 0;
}
