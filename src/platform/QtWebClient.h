#pragma once
// The app's web client on Qt's network access: text files and images by address, over http, https
// or from local files. Replies are read into memory up to a cap, and images are decoded on a worker
// thread, within a size limit, so that a large or hostile file can neither stall the screen nor
// exhaust memory.

#include <memory>

#include "stage/services/WebClient.h"

class QNetworkAccessManager;

namespace platform {

class QtWebClient final : public stage::WebClient {
public:
    QtWebClient();
    // Requests still under way stop here: they report nothing more, and their handles stay safe to drop.
    ~QtWebClient() override;

    std::shared_ptr<stage::TextRequest> getText(const QUrl& url) override;
    std::shared_ptr<stage::ImageRequest> loadImage(const QUrl& url, stage::LoadTrace trace) override;
    std::shared_ptr<stage::DataRequest> getData(const QUrl& url) override;

    // The limits, for callers and tests that want to know where they lie.
    static constexpr qint64 kLargestText = 1 << 20;        // bytes
    static constexpr qint64 kLargestImageFile = 16 << 20;  // bytes
    static constexpr int kLargestImageSide = 4096;         // pixels, in either direction
    static constexpr qint64 kLargestDocument = 32 << 20;   // bytes

private:
    std::unique_ptr<QNetworkAccessManager> network_;
};

}  // namespace platform
