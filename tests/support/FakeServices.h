#pragma once
// Stand-ins for the platform's services, for tests that build real screens on a hand-stepped stage:
// a web whose replies the test gives, a store in memory, and an opener that records what it is handed.

#include <QStringList>
#include <cmath>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "app/AppRoot.h"
#include "stage/Stage.h"
#include "stage/services/AddressOpener.h"
#include "stage/services/GeoSensor.h"
#include "stage/services/KeyValueStore.h"
#include "stage/services/PdfView.h"
#include "stage/services/WebClient.h"
#include "support/TinyTown.h"

namespace fakes {

class Web final : public stage::WebClient {
public:
    struct Pending {
        QUrl url;
        std::weak_ptr<stage::TextRequest> request;
    };
    std::shared_ptr<stage::TextRequest> getText(const QUrl& url) override {
        auto r = std::make_shared<stage::TextRequest>();
        texts.push_back({url, r});
        return r;
    }
    std::shared_ptr<stage::ImageRequest> loadImage(const QUrl& url, stage::LoadTrace,
                                                   stage::LargestShown largest) override {
        auto r = std::make_shared<stage::ImageRequest>();
        images.push_back({url, r, largest});
        return r;
    }
    std::shared_ptr<stage::DataRequest> getData(const QUrl& url) override {
        auto r = std::make_shared<stage::DataRequest>();
        data.push_back({url, r});
        return r;
    }
    struct PendingData {
        QUrl url;
        std::weak_ptr<stage::DataRequest> request;
    };
    std::vector<PendingData> data;
    // Answers every pending request for an image whose address ends in `suffix` with `image`, or with a
    // failure when `image` is null; returns how many were still wanted.
    int replyImage(const QString& suffix, const QImage& image) {
        int n = 0;
        for (auto& p : images) {
            if (!p.url.toString().endsWith(suffix)) continue;
            if (auto r = p.request.lock()) {
                ++n;
                if (image.isNull())
                    r->failed.emit();
                else
                    r->completed.emit(image, image.size());
            }
        }
        return n;
    }
    QStringList imageAddresses() const {
        QStringList out;
        for (const auto& p : images) out << p.url.toString();
        return out;
    }
    // Answers the first request for a path ending in `suffix`.
    bool reply(const QString& suffix, const QString& text) {
        for (auto& p : texts) {
            if (!p.url.path().endsWith(suffix)) continue;
            if (auto r = p.request.lock()) {
                r->opened.emit();
                r->completed.emit(text);
                return true;
            }
        }
        return false;
    }
    std::vector<Pending> texts;
    struct PendingImage {
        QUrl url;
        std::weak_ptr<stage::ImageRequest> request;
        stage::LargestShown largest;
    };
    std::vector<PendingImage> images;
};

class Store final : public stage::KeyValueStore {
public:
    std::optional<unsigned> readUInt(const QString& key) const override {
        auto it = values.find(key);
        if (it == values.end()) return std::nullopt;
        return it->second;
    }
    bool writeUInt(const QString& key, unsigned value) override {
        values[key] = value;
        ++writes;
        return true;
    }
    std::map<QString, unsigned> values;
    int writes = 0;
};

class Opener final : public stage::AddressOpener {
public:
    void open(const QUrl& address, stage::Window window) override {
        opened.push_back(QString::fromLatin1(address.toEncoded()));
        windows.push_back(window);
    }
    QStringList opened;
    std::vector<stage::Window> windows;
};

class Geo final : public stage::GeoSensor {
public:
    // Every sensor made from this one, for the listeners that make their own.
    std::shared_ptr<std::vector<Geo*>> made = std::make_shared<std::vector<Geo*>>();
    ~Geo() override { std::erase(*made, this); }
    std::unique_ptr<stage::GeoSensor> another() const override {
        auto g = std::make_unique<Geo>();
        g->supported = supported;
        g->made = made;
        made->push_back(g.get());
        return g;
    }
    bool isSupported() const override { return supported; }
    void setRequestedUpdateInterval(int ms) override { interval = ms; }
    void start() override { running = true; }
    void stop() override { running = false; }
    bool supported = false;
    bool running = false;
    int interval = 0;
};

class Pdf final : public stage::PdfViewHost {
public:
    // A view that records what it is asked to show; the test makes it report. The list of live views
    // is shared, so a view may outlive its host.
    class View;
    using Live = std::shared_ptr<std::vector<View*>>;
    class View final : public stage::PdfView {
    public:
        explicit View(Live live) : live_(std::move(live)) { live_->push_back(this); }
        ~View() override { std::erase(*live_, this); }
        void load(const QUrl& address) override { loads.push_back(address); }
        std::vector<QUrl> loads;

    private:
        Live live_;
    };
    std::unique_ptr<stage::PdfView> createView(const QRectF& stageRect) override {
        rects.push_back(stageRect);
        return std::make_unique<View>(live);
    }
    Live live = std::make_shared<std::vector<View*>>();
    std::vector<QRectF> rects;
};

// A whole app on a hand-stepped stage.
struct App {
    stage::ManualClock clock;
    stage::Stage stage{clock};
    Web web;
    Store store;
    Opener opener;
    Geo geo;
    Pdf pdf;
    app::Deployment deployment = defaultDeployment();
    std::shared_ptr<app::AppRoot> root;
    std::shared_ptr<const map::TownData> town;  // the tiny town unless a test sets another

    static app::Deployment defaultDeployment() {
        app::Deployment d;
        d.webSpace = QUrl(QStringLiteral("http://127.0.0.1:8080/"));
        d.storeHost = QStringLiteral("play.google.com");
        d.tweetHost = QStringLiteral("twitter.com");
        d.eventBlog = QUrl(QStringLiteral("https://events.hiyahara.example/"));
        d.socialHost = QStringLiteral("social.hiyahara.example");
        d.socialPageName = QStringLiteral("ゼルク２ 灯谷原");
        d.socialPageNumber = QStringLiteral("100000000000201");
        d.makerMail = QStringLiteral("maker@zelk2.example");
        d.gridOriginLatitude = 43.0;
        d.gridOriginLongitude = 145.0;
        return d;
    }

    // Starts the app: AppRoot's set-up runs as it would on the first frame.
    void start() {
        root = std::make_shared<app::AppRoot>(app::Services{stage, web, store, opener, geo, pdf, deployment},
                                              town ? town : tinyTown());
        stage.root().addChild(root);
        stage.runPendingSetUps();
    }

    // Runs frames and timers for `seconds` of stage time.
    void run(double seconds) {
        const double step = 1.0 / 30;
        const int frames = static_cast<int>(std::ceil(seconds / step - 1e-9));
        for (int i = 0; i < frames; ++i) {
            clock.advance(step);
            stage.runDueTimers();
            stage.frame();
        }
    }

    void tap(QPointF at) {
        stage.pointer().press(at, stage::PointerKind::Touch);
        stage.pointer().release(at, stage::PointerKind::Touch);
    }
};

}  // namespace fakes
