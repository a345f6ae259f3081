// Frame costs of the list screens: a scroll frame of the bars list (22 cards) and of the bookshops list
// (2 cards) with their photos in, the click on the bars button up to the list's first frame, and the
// worst frame while the bars list's photos arrive.

#include <benchmark/benchmark.h>

#include <QImage>
#include <algorithm>
#include <chrono>

#include "Scene.h"
#include "app/MainButton.h"
#include "dialogs/CategoryListDialog.h"
#include "guide/EntryCard.h"
#include "guide/GuideBtnGroupe.h"
#include "guide/GuideHubMc.h"
#include "stage/TextField.h"

namespace {

using dialogs::CategoryListDialog;

// A photo as the web space serves them: 600 x 480, with some detail for the scaler to chew on.
const QImage& photo() {
    static const QImage image = [] {
        QImage i(600, 480, QImage::Format_RGB32);
        QPainter p(&i);
        for (int y = 0; y < 480; y += 24) {
            for (int x = 0; x < 600; x += 24)
                p.fillRect(x, y, 24, 24, QColor::fromHsv((x + y) % 360, 120, 200));
        }
        return i;
    }();
    return image;
}

std::shared_ptr<CategoryListDialog> openList(bench::Scene& s, const char* dialog) {
    auto& hub = *s.app.root->GuideHub;
    s.app.root->GuideOn();
    const dialogs::ListRow* row = dialogs::listRow(QLatin1String(dialog));
    stage::PointerEvent e;
    hub.GuideBtnGroup->button(QLatin1String(row->button)).clicked.emit(e);
    s.app.stage.runPendingSetUps();
    return std::dynamic_pointer_cast<CategoryListDialog>(hub.children().back());
}

void closeList(bench::Scene& s) {
    stage::PointerEvent e;
    s.app.root->listCloseMc->released.emit(e);
    s.app.web.images.clear();
    s.app.root->GuideHub->mappointFunc();
}

void answerPhotos(bench::Scene& s) {
    for (const auto& pending : s.app.web.images) {
        if (auto r = pending.request.lock()) r->completed.emit(photo(), photo().size());
    }
}

// The timed part of a scroll frame, apart so that a profiler can be told to count it alone.
[[gnu::noinline]] void listScrollFrame(bench::Scene& s, CategoryListDialog& list, int i) {
    list.McName->setY(-260 - (i % 60) * 6);
    s.paint();
}

void BM_ListScrollFrame(benchmark::State& state) {
    auto& s = bench::scene();
    auto list = openList(s, state.range(0) == 22 ? "DialogBarMc" : "DialogBooksMc");
    answerPhotos(s);
    s.paint();
    // Up and down over the list's first screens, as a finger does.
    int i = 0;
    for (auto _ : state) listScrollFrame(s, *list, i++);
    closeList(s);
}

void BM_OpenBarsList(benchmark::State& state) {
    auto& s = bench::scene();
    for (auto _ : state) {
        auto list = openList(s, "DialogBarMc");
        s.paint();
        state.PauseTiming();
        closeList(s);
        state.ResumeTiming();
    }
}

void BM_PhotosArriving(benchmark::State& state) {
    auto& s = bench::scene();
    double worst = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto list = openList(s, "DialogBarMc");
        s.paint();
        state.ResumeTiming();
        // The photos come in a few at a time between frames, as replies do.
        std::size_t next = 0;
        auto& images = s.app.web.images;
        while (next < images.size()) {
            const auto start = std::chrono::steady_clock::now();
            for (std::size_t k = 0; k < 4 && next < images.size(); ++k, ++next) {
                if (auto r = images[next].request.lock()) r->completed.emit(photo(), photo().size());
            }
            s.paint();
            worst = std::max(
                worst,
                std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count());
        }
        state.PauseTiming();
        closeList(s);
        state.ResumeTiming();
    }
    state.counters["worst_ns"] = worst;
}

BENCHMARK(BM_ListScrollFrame)->Arg(22)->Arg(2);
BENCHMARK(BM_OpenBarsList)->Iterations(10);
BENCHMARK(BM_PhotosArriving)->Iterations(4);

}  // namespace
