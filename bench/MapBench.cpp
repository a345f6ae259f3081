// Frame costs of the town map at 1080 x 1800 device pixels over the town centre: a pan frame with warm
// caches at zoom 0.4, 1 and 2.5, a frame during a pinch, the worst frame of a fling into undrawn parts,
// and one address read-out.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>

#include "Scene.h"
#include "map/MapLayers.h"
#include "map/MapPicture.h"

namespace {

using bench::kTownCentre;

// The timed part of a pan frame, kept apart so that a profiler can be told to look at it alone.
[[gnu::noinline]] void panFrame(bench::Scene& s) {
    s.paint();
}

void BM_PanFrame(benchmark::State& state) {
    auto& s = bench::scene();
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
    auto& s = bench::scene();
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
    auto& s = bench::scene();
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
    auto& s = bench::scene();
    s.centreOn(kTownCentre, 1.0);
    auto& container = *s.app.root->MainCont;
    int i = 0;
    for (auto _ : state) {
        container.GetTownName(QPointF(200 + (i % 80), 380 + (i % 40)));
        ++i;
    }
}

BENCHMARK(BM_PanFrame)->Arg(40)->Arg(100)->Arg(250);
BENCHMARK(BM_PinchFrame);
BENCHMARK(BM_FlingIntoUndrawnParts)->Iterations(24);
BENCHMARK(BM_AddressReadOut);

}  // namespace
