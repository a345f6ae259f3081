// Which addresses the opener passes on to the desktop.
#include <gtest/gtest.h>

#include <QDesktopServices>
#include <QObject>

#include "platform/DesktopOpener.h"

namespace {

TEST(AddressOpenerTest, OpenableAddresses) {
    struct Case {
        const char* address;
        bool openable;
    };
    // A scheme with nothing or only blanks after it is refused, in capitals too, since QUrl
    // lowercases schemes. The space makes the host in the http case invalid.
    for (const Case& c :
         {Case{"", false}, Case{"tel:", false}, Case{"tel:  ", false}, Case{"TEL:", false},
          Case{"http://exa mple.com/", false}, Case{"tel:0123456789", true},
          Case{"mailto:maker@zelk2.example", true}, Case{"https://events.hiyahara.example/", true}}) {
        SCOPED_TRACE(c.address);
        EXPECT_EQ(stage::isOpenable(QUrl(QString::fromUtf8(c.address))), c.openable);
    }
}

// Stands in for the desktop's programs, by taking the addresses of one scheme.
class Catcher : public QObject {
    Q_OBJECT
public:
    QList<QUrl> caught;
public Q_SLOTS:
    // Must stay a slot: QDesktopServices finds it by the name "take" through the meta-object.
    void take(const QUrl& url) { caught.append(url); }
};

TEST(DesktopOpenerTest, PassesOnlyOpenableAddresses) {
    Catcher catcher;
    // The handler is registered for the whole process, so it is removed again before the catcher
    // goes.
    QDesktopServices::setUrlHandler("tel", &catcher, "take");
    platform::DesktopOpener opener;
    opener.open(QUrl("tel:"), stage::Window::New);
    opener.open(QUrl("tel:0123456789"), stage::Window::Same);
    QDesktopServices::unsetUrlHandler("tel");
    // Exactly one entry proves both halves: the bare "tel:" was dropped and the full number
    // arrived unchanged.
    EXPECT_EQ(catcher.caught, QList<QUrl>{QUrl("tel:0123456789")});
}

}  // namespace

#include "DesktopOpenerTest.moc"
