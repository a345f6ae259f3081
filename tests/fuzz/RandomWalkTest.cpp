// A seeded random walk through the whole app on the built-in town: taps where the screen answers,
// presses, drags, flings, pinches and swipes, time passing, the app going to the background and back,
// position fixes, and web replies that come late, out of order, broken or never. From wherever a walk
// stops, the Return and close buttons must lead back to the map within a few presses. The sanitizers
// of the check build catch what breaks on the way.
//
// A seed replays its walk exactly. ZELK2_WALK_SEED (the first seed), ZELK2_WALK_SEEDS (how many) and
// ZELK2_WALK_EVENTS (per seed) turn the short walk into a long one; ZELK2_WALK_TRACE=1 prints each event.

#include <gtest/gtest.h>

#include <QImage>
#include <cmath>
#include <deque>
#include <limits>
#include <optional>
#include <random>
#include <string>

#include "app/AppRoot.h"
#include "app/MainButton.h"
#include "app/PromptBoxes.h"
#include "app/StartMc.h"
#include "guide/GuideHubMc.h"
#include "map/AddressDsp.h"
#include "map/MapLayers.h"
#include "positioning/DialogNaviMc.h"
#include "stage/TextField.h"
#include "support/BuiltInTown.h"
#include "support/FakeServices.h"

namespace {

constexpr QRectF kStageRect(0, 0, stage::Stage::kWidth, stage::Stage::kHeight);
constexpr double kFrame = 1.0 / 30;
constexpr int kMaxReturnPresses = 8;

unsigned envOr(const char* name, unsigned fallback) {
    bool ok = false;
    const unsigned v = qEnvironmentVariable(name).toUInt(&ok);
    return ok ? v : fallback;
}

// Whether a touch at `at` would reach `clip` or something inside it.
bool answersAt(const stage::PointerRouter& router, const stage::Clip& clip, QPointF at) {
    const stage::Clip* t = router.targetAt(at);
    return t && (t == &clip || clip.isAncestorOf(*t));
}

bool shownOnStage(const stage::Clip& clip) {
    for (const stage::Clip* c = &clip; c; c = c->parent()) {
        if (!c->visible()) return false;
    }
    return clip.stage() != nullptr;
}

class Walker {
public:
    explicit Walker(unsigned seed) : rng_(seed) {
        // The launch counter and the stored language pick which prompt, if any, greets the walk.
        const unsigned counters[] = {0, 1, 2, 5, 6, 40};
        if (unsigned c = counters[below(6)]) a_.store.values[QStringLiteral("startCounter")] = c;
        if (chance(0.7)) a_.store.values[QStringLiteral("MsgBoxLanguage")] = below(6);
        a_.geo.supported = chance(0.7);
        a_.town = fakes::builtInTown();
        a_.start();
        trace_ = envOr("ZELK2_WALK_TRACE", 0) != 0;
    }

    // One event, chosen by weight. While the app is in the background nothing reaches it from the
    // visitor's finger, so a visitor's event brings it to the front instead.
    void step() {
        const Kind& k = kinds()[chooser_(rng_)];
        if (k.byVisitor && !a_.stage.active()) {
            note("foreground");
            a_.stage.setActive(true);
            return;
        }
        note(k.name);
        (this->*k.run)();
    }

    // From wherever the walk stopped: the finger lifted and the app in front, then whatever way out
    // the screen shows pressed until the map is back. Returns the presses it took, or nullopt.
    std::optional<int> returnToMap() {
        a_.stage.setActive(true);
        endPinch();
        liftFinger();
        for (int presses = 0; presses <= kMaxReturnPresses; ++presses) {
            a_.run(1.5);
            if (onMainScreen()) return presses;
            const std::optional<QPointF> exit = wayOut();
            if (!exit) return std::nullopt;
            note("return at " + where(*exit));
            a_.tap(*exit);
        }
        return std::nullopt;
    }

    std::string trail() const {
        std::string out;
        for (const auto& e : trail_) out += "  " + e + "\n";
        return out;
    }

private:
    struct Kind {
        const char* name;
        double weight;
        bool byVisitor;
        void (Walker::*run)();
    };
    static const std::vector<Kind>& kinds();

    // --- The visitor ----------------------------------------------------------------------------
    void tap() {
        liftFinger();
        const QPointF at = spot();
        note("  at " + where(at));
        pressAt(at);
        if (chance(0.3)) frames(1 + below(3));
        router().release(at + jitter(chance(0.2) ? 14 : 3), kind());
    }
    void press() {
        if (router().buttonDown()) return move();
        const QPointF at = spot();
        note("  at " + where(at));
        pressAt(at);
    }
    // A finger moves only while it is down; a mouse also hovers.
    void move() { router().move(anywhere(), router().buttonDown() ? kind() : stage::PointerKind::Mouse); }
    void release() {
        if (!router().buttonDown()) return;
        router().release(chance(0.5) ? router().position() + jitter(8) : anywhere(), kind());
    }
    void drag() { stroke(3 + below(12), 40, 3); }
    void fling() { stroke(2 + below(3), 140, 1); }
    void stroke(int moves, double reach, int framesPerMove) {
        liftFinger();
        QPointF at = spot();
        const QPointF step = jitter(reach);
        note("  from " + where(at) + " by " + where(step));
        pressAt(at);
        for (int i = 0; i < moves; ++i) {
            at += step;
            router().move(at, kind());
            frames(framesPerMove);
        }
        router().release(at, kind());
    }
    void pinch() {
        openPinch();
        for (int i = 0, n = 1 + below(8); i < n; ++i) {
            const double s = uniform(0.7, 1.4);
            router().zoom(pinchAt_, s, chance(0.8) ? s : uniform(0.7, 1.4), stage::GesturePhase::Update);
            frames(1);
        }
        if (chance(0.8)) endPinch();  // else cut short: the next pinch or the return phase ends it
    }
    void swipe() {
        const int dx = static_cast<int>(below(3)) - 1, dy = chance(0.2) ? static_cast<int>(below(3)) - 1 : 0;
        router().swipe(spot(), dx, dy);
    }
    // The visitor goes back a step, as the return at the end of a walk does.
    void back() {
        liftFinger();
        if (const auto exit = wayOut()) a_.tap(*exit);
    }
    void cancel() { router().cancel(); }
    void leave() { router().leave(); }

    // --- The world ------------------------------------------------------------------------------
    void tick() { frames(1 + below(10)); }
    void longTick() {
        a_.clock.advance(uniform(1, 90));
        a_.stage.runDueTimers();
        a_.stage.frame();
    }
    void background() { a_.stage.setActive(false); }
    void fix() {
        std::vector<fakes::Geo*> running;
        for (fakes::Geo* g : *a_.geo.made) {
            if (g->running) running.push_back(g);
        }
        if (a_.geo.running) running.push_back(&a_.geo);
        if (running.empty()) return;
        const double nan = std::numeric_limits<double>::quiet_NaN();
        const stage::GeoFix fixes[] = {
            {uniform(42.88, 43.08), uniform(144.98, 145.08)},  // in and around the town's grid
            {uniform(-90, 90), uniform(-180, 180)},
            {nan, nan},
            {std::numeric_limits<double>::infinity(), -1e308},
        };
        const stage::GeoFix f = fixes[chance(0.8) ? 0 : below(4)];
        note("  " + std::to_string(f.latitude) + ", " + std::to_string(f.longitude));
        running[below(running.size())]->updated.emit(f);
    }
    void textReply() {
        const std::size_t outcome = below(8);
        auto r = takePending(a_.web.texts, outcome >= 2);
        if (!r) return;
        switch (outcome) {
            case 0:
                return r->opened.emit();  // and nothing more, for now
            case 1:
                return r->progress.emit(below(5000), below(2) * 5000);
            case 2:
                return r->ioError.emit(QStringLiteral("connection refused"));
            case 3:
                return r->securityError.emit(QStringLiteral("not allowed"));
            case 4:
                return r->completed.emit(QString());
            case 5:
                return r->completed.emit(QString::fromUtf8(randomBytes(below(400))));
            case 6:
                return r->completed.emit(QString(2'000'000, QChar(u'<')));
            default:
                r->opened.emit();
                return r->completed.emit(settingsFile());
        }
    }
    void picture(QSize size, stage::ImageRequest& request) { request.completed.emit(filled(size), size); }

    void imageReply() {
        auto r = takePending(a_.web.images);
        if (!r) return;
        switch (below(5)) {
            case 0:
                return r->failed.emit();
            case 1:
                return r->completed.emit(QImage(), QSize());
            case 2:
                return picture(QSize(1, 1 + below(3000)), *r);
            case 3:
                return picture(QSize(1 + below(3000), 1), *r);
            default:
                return picture(QSize(1 + below(600), 1 + below(600)), *r);
        }
    }
    void dataReply() {
        auto r = takePending(a_.web.data);
        if (!r) return;
        if (chance(0.3)) return r->failed.emit(QStringLiteral("host not found"));
        r->completed.emit(randomBytes(below(2) ? below(100000) : 0));
    }
    void pdfReport() {
        auto& views = *a_.pdf.live;
        if (views.empty()) return;
        auto* v = views[below(views.size())];
        chance(0.7) ? v->loaded.emit() : v->failed.emit();
    }

    // --- Helpers --------------------------------------------------------------------------------
    // A request still waited for, nullptr when none; taken off the list when its answer is the last,
    // so that it ends once.
    template <class Pending>
    auto takePending(std::vector<Pending>& list, bool last = true) -> decltype(list.front().request.lock()) {
        std::erase_if(list, [](const Pending& p) { return p.request.expired(); });
        decltype(list.front().request.lock()) r;
        if (list.empty()) return r;
        const std::size_t i = below(list.size());  // replies come in any order
        r = list[i].request.lock();
        note("  for " + list[i].url.toString().toStdString());
        if (last) list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
        return r;
    }
    QString settingsFile() {
        const char* addresses[] = {"http://127.0.0.1:8080/vrel_alpha/pr.pdf",
                                   "",
                                   "javascript:void(0)",
                                   "file:///nowhere/pr.pdf",
                                   "http://[::1",
                                   "pr.pdf"};
        return QStringLiteral("<data><contact><pdf01Url>%1</pdf01Url><pdf02Url>b</pdf02Url></contact></data>")
            .arg(QString::fromLatin1(addresses[below(6)]));
    }
    QImage filled(QSize size) {
        QImage img(size, chance(0.5) ? QImage::Format_ARGB32 : QImage::Format_Grayscale8);
        img.fill(static_cast<uint>(rng_()));
        return img;
    }
    QByteArray randomBytes(std::size_t n) {
        QByteArray b(static_cast<qsizetype>(n), '\0');
        for (auto& c : b) c = static_cast<char>(rng_());
        return b;
    }

    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            a_.clock.advance(kFrame);
            a_.stage.runDueTimers();
            a_.stage.frame();
        }
    }
    // A press by a finger, now and then by a mouse.
    void pressAt(QPointF at) {
        mouse_ = chance(0.15);
        router().press(at, kind());
    }
    void liftFinger() {
        if (router().buttonDown()) router().release(router().position(), kind());
    }
    void openPinch() {
        if (pinching_) return;
        // A second finger ends a one-finger press without a click, as the platform's view does.
        if (router().buttonDown()) router().cancel();
        pinchAt_ = spot();
        router().zoom(pinchAt_, 1, 1, stage::GesturePhase::Begin);
        pinching_ = true;
    }
    void endPinch() {
        if (!pinching_) return;
        router().zoom(pinchAt_, 1, 1, stage::GesturePhase::End);
        pinching_ = false;
    }

    // Mostly a point of something that answers touches now, else anywhere, a little past the edges too.
    QPointF spot() {
        if (chance(0.25)) return anywhere();
        std::vector<QRectF> live;
        collectAnswering(a_.stage.root(), live);
        if (live.empty()) return anywhere();
        const QRectF r = live[below(live.size())];
        return {uniform(r.left(), r.right()), uniform(r.top(), r.bottom())};
    }
    static void collectAnswering(stage::Clip& c, std::vector<QRectF>& out) {
        if (!c.visible()) return;
        if (c.mouseEnabled() && c.interactive() &&
            (c.pressed.hasHandlers() || c.released.hasHandlers() || c.clicked.hasHandlers() ||
             c.rollOver.hasHandlers() || c.zoomed.hasHandlers())) {
            const QRectF r = c.bounds(nullptr) & kStageRect;
            if (!r.isEmpty()) out.push_back(r);
        }
        if (!c.mouseChildren()) return;
        for (const auto& child : c.children()) collectAnswering(*child, out);
    }
    QPointF anywhere() {
        return {uniform(-20, kStageRect.width() + 20), uniform(-20, kStageRect.height() + 20)};
    }
    QPointF jitter(double r) { return {uniform(-r, r), uniform(-r, r)}; }
    stage::PointerKind kind() const { return mouse_ ? stage::PointerKind::Mouse : stage::PointerKind::Touch; }

    // The map with its address line and guide button, and nothing over them.
    bool onMainScreen() {
        const app::AppRoot& r = *a_.root;
        if (r.GuideHub->visible() || !r.MainCont->visible() || !r.AddressDspMc->visible()) return false;
        for (const auto& b : {r.MainBtn02, r.listCloseMc, r.gomiCloseMc, r.MainBtn07, r.MainBtn08}) {
            if (b->visible()) return false;
        }
        return answersAt(a_.stage.pointer(), *r.MainBtn03, r.MainBtn03->bounds(nullptr).center());
    }
    // What a visitor would press to get out: the topmost prompt's decline or the Return, where it
    // answers a touch; the splash is waited out. nullopt when nothing on the screen leads out.
    std::optional<QPointF> wayOut() {
        const app::AppRoot& r = *a_.root;
        std::vector<const stage::Clip*> exits;
        for (auto it = r.children().rbegin(); it != r.children().rend(); ++it) {
            const stage::Clip* c = it->get();
            if (dynamic_cast<const app::StartMc*>(c)) return QPointF(-100, -100);  // a press off the screen
            if (auto* box = dynamic_cast<const app::MsgBoxMc*>(c)) exits.push_back(box->BtnMsgBox1.get());
            if (auto* box = dynamic_cast<const app::MsgBoxMc_Lang*>(c))
                exits.push_back(box->LangCheBtn[0].button.get());
            if (auto* box = dynamic_cast<const positioning::NaviDialogMc2*>(c))
                exits.push_back(box->DialogBW.get());
            if (c == r.gomiCloseMc.get() || c == r.listCloseMc.get() || c == r.MainBtn02.get())
                exits.push_back(c);
        }
        for (const stage::Clip* e : exits) {
            const QPointF at = e->bounds(nullptr).center();
            if (shownOnStage(*e) && answersAt(a_.stage.pointer(), *e, at)) return at;
        }
        return std::nullopt;
    }

    stage::PointerRouter& router() { return a_.stage.pointer(); }
    bool chance(double p) { return std::bernoulli_distribution(p)(rng_); }
    std::size_t below(std::size_t n) { return std::uniform_int_distribution<std::size_t>(0, n - 1)(rng_); }
    double uniform(double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(rng_); }
    static std::string where(QPointF p) { return std::to_string(p.x()) + "," + std::to_string(p.y()); }
    void note(std::string e) {
        if (trace_) fprintf(stderr, "walk: %s\n", e.c_str());
        trail_.push_back(std::move(e));
        if (trail_.size() > 40) trail_.pop_front();
    }

    std::mt19937 rng_;
    fakes::App a_;
    std::discrete_distribution<std::size_t> chooser_ = [] {
        std::vector<double> w;
        for (const Kind& k : kinds()) w.push_back(k.weight);
        return std::discrete_distribution<std::size_t>(w.begin(), w.end());
    }();
    bool mouse_ = false;
    bool pinching_ = false;
    QPointF pinchAt_;
    bool trace_ = false;
    std::deque<std::string> trail_;
};

const std::vector<Walker::Kind>& Walker::kinds() {
    static const std::vector<Kind> k = {
        // the visitor
        {"tap", 30, true, &Walker::tap},
        {"press", 3, true, &Walker::press},
        {"move", 5, true, &Walker::move},
        {"release", 3, true, &Walker::release},
        {"drag", 8, true, &Walker::drag},
        {"fling", 5, true, &Walker::fling},
        {"pinch", 5, true, &Walker::pinch},
        {"swipe", 3, true, &Walker::swipe},
        {"back", 3, true, &Walker::back},
        {"cancel", 1, true, &Walker::cancel},
        {"leave", 1, true, &Walker::leave},
        // the world
        {"tick", 14, false, &Walker::tick},
        {"long tick", 2, false, &Walker::longTick},
        {"background", 1, false, &Walker::background},
        {"position fix", 4, false, &Walker::fix},
        {"text reply", 3, false, &Walker::textReply},
        {"image reply", 6, false, &Walker::imageReply},
        {"data reply", 1, false, &Walker::dataReply},
        {"document report", 1, false, &Walker::pdfReport},
    };
    return k;
}

TEST(RandomWalk, EveryWalkEndsWithAWayBackToTheMap) {
    const unsigned first = envOr("ZELK2_WALK_SEED", 1);
    const unsigned seeds = envOr("ZELK2_WALK_SEEDS", 3);
    const unsigned events = envOr("ZELK2_WALK_EVENTS", 1000);
    for (unsigned seed = first; seed < first + seeds; ++seed) {
        Walker w(seed);
        for (unsigned i = 0; i < events; ++i) w.step();
        const std::optional<int> presses = w.returnToMap();
        EXPECT_TRUE(presses.has_value()) << "seed " << seed << ": no way back to the map; the last events:\n"
                                         << w.trail();
    }
}

}  // namespace
