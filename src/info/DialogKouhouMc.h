#pragma once
// The PR newsletter viewer: the current issue, a PDF named by the remote settings file, in a native view
// below the top bar, with the top bar's spinner turning while it loads. With no address it can load, the
// page says so in the display language instead. The pages' Return closes it.

#include <QString>
#include <QUrl>
#include <memory>
#include <optional>

#include "info/InfoPage.h"

namespace stage {
class PdfView;
}

namespace info {

// Where the newsletter is, from the text the settings file gives: taken relative to the settings file,
// and kept only when it is an http or https address, or a file inside the web space when the web space
// is a local folder. The file comes over the network in the clear, so it may name nothing else.
std::optional<QUrl> newsletterToLoad(const QString& text, const QUrl& settingsFile, const QUrl& webSpace);

class DialogKouhouMc : public InfoPage {
public:
    explicit DialogKouhouMc(app::AppRoot& root);
    ~DialogKouhouMc() override;

    std::unique_ptr<stage::PdfView> smv;
    QString pdfUrl;
    std::shared_ptr<stage::Clip> MaskMc;
    std::shared_ptr<stage::TextField> notice;  // shown when there is nothing to load

    static constexpr double kSpinStep = 30;  // degrees a frame

    void doLoadingRote();
    void PDFLoaderCompleteFunc();
    void offGuide();

protected:
    void setUp() override;

private:
    void stopSpinner();
    stage::Connection spin_;
    stage::Connection loaded_;
};

}  // namespace info
