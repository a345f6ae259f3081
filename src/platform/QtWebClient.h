#pragma once
// The app's web client on Qt's network access: text files, images and documents by address, over http,
// https or from local files. Each reply is read into memory up to a cap, checked as its bytes arrive, and
// ends at a deadline fitting its kind; each kind has connections of its own, so that requests that hang
// hold back no other kind. Local files are read on threads of their own, so that one that blocks when
// opened (a pipe, a stalled mount) blocks neither the screen nor another read. Images are decoded on a
// worker thread, within a size limit and no finer than they are shown, so that a large or hostile file
// can neither stall the screen nor exhaust memory.

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>

#include "stage/services/WebClient.h"

class QNetworkAccessManager;
class QThreadPool;

namespace platform {

class DecodeBudget;

struct WebClientSettings {
    // How long a request may take in all, from its start to its last byte, by its kind.
    std::chrono::milliseconds textTimeout{10'000};
    std::chrono::milliseconds imageTimeout{20'000};
    std::chrono::milliseconds documentTimeout{60'000};
    // Screen pixels to a stage unit, asked at each image request; unset, one.
    std::function<double()> pixelsPerUnit;
    // Bytes that the pictures being decoded at one time may take: the largest picture accepted (4096 x
    // 4096, held whole and scaled) decodes alone; the lists' photos fit many times over.
    qint64 decodeBudget = qint64{128} << 20;
};

class QtWebClient final : public stage::WebClient {
public:
    explicit QtWebClient(WebClientSettings settings = {});
    // Requests still under way stop here: they report nothing more, and their handles stay safe to drop.
    ~QtWebClient() override;

    std::shared_ptr<stage::TextRequest> getText(const QUrl& url) override;
    std::shared_ptr<stage::ImageRequest> loadImage(const QUrl& url, stage::LoadTrace trace,
                                                   stage::LargestShown largest) override;
    std::shared_ptr<stage::DataRequest> getData(const QUrl& url) override;

    // The limits, for callers and tests that want to know where they lie.
    static constexpr qint64 kLargestText = 1 << 20;        // bytes
    static constexpr qint64 kLargestImageFile = 16 << 20;  // bytes
    static constexpr int kLargestImageSide = 4096;         // pixels, in either direction
    static constexpr qint64 kLargestDocument = 32 << 20;   // bytes
    // What Qt may hold of a reply that has not been read yet; the network thread stops reading beyond it.
    static constexpr qint64 kReadBuffer = 256 << 10;  // bytes
    // Local reads still running at one time; a read past this fails at once. Only reads stuck in
    // opening a file that never opens stay running, each holding its thread and nothing more.
    static constexpr int kMostLocalReads = 256;

    // The most that the pictures being decoded have held at one time so far, in bytes.
    qint64 decodePeak() const;

    // The threads that decode this client's pictures. Each decode holds its picture twice over for a
    // moment (decoded, then scaled to the size it is shown at), and the photos of a list arrive together:
    // on Qt's shared pool there would be as many decodes under way as the machine has cores.
    static constexpr int kDecodingThreads = 2;
    QThreadPool& decoders() const;

private:
    WebClientSettings settings_;
    // How many local reads are still running; also held by those reads, which may outlive the client.
    std::shared_ptr<std::atomic<int>> localReads_;
    // Shared with the decodes under way, which may outlive the client.
    std::shared_ptr<DecodeBudget> decodeBudget_;
    // Shared with the image requests, which may outlive the client; the last of them to go waits for the
    // decodes under way. Owned, not static, so that this happens before the application ends: a decode
    // left to run on into the program's exit finds Qt's image readers already torn down.
    std::shared_ptr<QThreadPool> decoders_;
    std::unique_ptr<QNetworkAccessManager> texts_;
    std::unique_ptr<QNetworkAccessManager> images_;
    std::unique_ptr<QNetworkAccessManager> documents_;
};

}  // namespace platform
