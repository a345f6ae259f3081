// The newsletter viewer: which addresses it may load (the mended fault), the view laid below the top
// bar with the spinner turning until the view reports, the notice when there is nothing to load, and a
// close at any moment.

#include "info/DialogKouhouMc.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "app/DescriptionMc.h"
#include "app/PdfLoadingMark.h"
#include "info/InfoFixture.h"
#include "stage/TextField.h"

namespace {

using info::DialogKouhouMc;
using info::newsletterToLoad;

// Relative addresses resolve against the settings file's own folder, not the web root: from
// xml_date/, "../pdf/kouhou/a.pdf" climbs to zelk/ and goes down again. A leading slash keeps only
// the host, and blanks around an address are dropped.
TEST(NewsletterToLoad, OnlyWebAddressesOrFilesInsideALocalWebSpace) {
    const QUrl settings(QStringLiteral("http://town.example/vrel_alpha/zelk/xml_date/var_date.xml"));
    const QUrl web(QStringLiteral("http://town.example/"));
    // A null second member means the address must be refused.
    const std::tuple<const char*, const char*> onTheWeb[] = {
        {"../pdf/kouhou/a.pdf", "http://town.example/vrel_alpha/zelk/pdf/kouhou/a.pdf"},
        {" https://news.example/b.pdf ", "https://news.example/b.pdf"},
        {"/c.pdf", "http://town.example/c.pdf"},
        {"file:///etc/passwd", nullptr},
        {"javascript:alert(1)", nullptr},
        {"ftp://files.example/d.pdf", nullptr},
        {"http:///no-host.pdf", nullptr},
        {"", nullptr},
    };
    for (const auto& [text, expected] : onTheWeb) {
        // value_or in the check below turns a refusal into an empty address, so it fails as a
        // mismatch instead of reading an empty optional.
        const auto got = newsletterToLoad(QString::fromUtf8(text), settings, web);
        if (expected)
            EXPECT_EQ(got.value_or(QUrl()).toString(), QString::fromUtf8(expected)) << text;
        else
            EXPECT_FALSE(got) << text;
    }

    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QDir(dir.path()).mkpath(QStringLiteral("space/vrel_alpha/zelk/xml_date"));
    QDir(dir.path()).mkpath(QStringLiteral("space/vrel_alpha/zelk/pdf"));
    // The temporary QFile leaves an empty file behind, beside the web space and not in it.
    QFile(dir.filePath(QStringLiteral("secret.pdf"))).open(QIODevice::WriteOnly);
    QFile::link(dir.filePath(QStringLiteral("secret.pdf")),
                dir.filePath(QStringLiteral("space/vrel_alpha/zelk/pdf/link.pdf")));
    // The closing slash matters: without it resolved() would replace "space" instead of descending
    // into it.
    const QUrl space = QUrl::fromLocalFile(dir.filePath(QStringLiteral("space")) + QLatin1Char('/'));
    const QUrl localSettings = space.resolved(QUrl(QStringLiteral("vrel_alpha/zelk/xml_date/var_date.xml")));
    // No such file was created, so acceptance does not depend on the file existing.
    EXPECT_TRUE(newsletterToLoad(QStringLiteral("../pdf/kouhou/a.pdf"), localSettings, space));
    // Four steps up from xml_date/ pass zelk, vrel_alpha and space and end in the temporary
    // folder, where the file does exist.
    EXPECT_FALSE(newsletterToLoad(QStringLiteral("../../../../secret.pdf"), localSettings, space));
    // The link's own path lies inside the space; only following it to its target shows that it
    // leads out.
    EXPECT_FALSE(newsletterToLoad(QStringLiteral("../pdf/link.pdf"), localSettings, space));
    EXPECT_FALSE(newsletterToLoad(QUrl::fromLocalFile(dir.filePath(QStringLiteral("secret.pdf"))).toString(),
                                  localSettings, space));
}

struct NewsletterTest : infotest::InfoFixture {
    std::shared_ptr<DialogKouhouMc> open() { return InfoFixture::open<DialogKouhouMc>("kouhou_view_btn"); }
    app::PdfLoadingMark& spinner() { return *a.root->PdfLoadingMaerk; }
};

TEST_F(NewsletterTest, TheViewLiesBelowTheTopBarAndTheSpinnerTurnsUntilItReports) {
    start(1);
    a.root->PU = QStringLiteral("../pdf/kouhou/hiyahara_kouhou_2027_01.pdf");
    auto page = open();
    EXPECT_FALSE(a.root->Description2_Mc->visible());
    ASSERT_EQ(a.pdf.live->size(), 1u);
    // The view takes the full width from 64 down to 64 + 736 = 800.
    EXPECT_EQ(a.pdf.rects.back(), QRectF(0, 64, 480, 736));
    ASSERT_EQ((*a.pdf.live)[0]->loads.size(), 1u);
    EXPECT_EQ((*a.pdf.live)[0]->loads[0].path(),
              QStringLiteral("/vrel_alpha/zelk/pdf/kouhou/hiyahara_kouhou_2027_01.pdf"));
    EXPECT_TRUE(spinner().visible());
    // Four frames at 30 a second, enough for the spinner to have left its zero angle.
    a.run(4.0 / 30);
    EXPECT_NE(spinner().rotation(), 0);
    (*a.pdf.live)[0]->loaded.emit();
    EXPECT_FALSE(spinner().visible());
    EXPECT_EQ(spinner().rotation(), 0);
    releaseReturn();
    // The test still holds the page here, so the view must go with the close itself and not wait
    // for the page's destruction.
    EXPECT_TRUE(a.pdf.live->empty());
    EXPECT_TRUE(a.root->Description2_Mc->visible());
    // The Return button outlives the page, so a handler left on it would still answer later
    // presses.
    EXPECT_EQ(handlersOn(*a.root->listCloseMc), 0u);
}

TEST_F(NewsletterTest, ACloseBeforeTheViewReportsStopsTheSpinnerAndTheNextOpeningStartsItAfresh) {
    start(1);
    a.root->PU = QStringLiteral("https://news.example/issue.pdf");
    open();
    a.run(5.0 / 30);
    releaseReturn();
    EXPECT_FALSE(spinner().visible());
    EXPECT_EQ(spinner().rotation(), 0);
    EXPECT_TRUE(a.pdf.live->empty());
    open();
    // No frame has run since the reopening, so a zero angle shows that nothing of the earlier turn
    // was carried over.
    EXPECT_EQ(spinner().rotation(), 0);
    EXPECT_TRUE(spinner().visible());
}

TEST_F(NewsletterTest, WithNoAddressItLoadsNothingAndSaysSoInTheDisplayLanguage) {
    for (const char* given : {"", "file:///etc/passwd"}) {
        fakes::App b;
        startIn(b, 2);
        // The empty case leaves PU as the start set it.
        if (*given) b.root->PU = QString::fromUtf8(given);
        // Held weakly, so that the check after the close can tell whether anything still keeps the
        // page.
        std::weak_ptr<DialogKouhouMc> page = openIn<DialogKouhouMc>(b, "kouhou_view_btn");
        EXPECT_TRUE(b.pdf.rects.empty()) << given;
        EXPECT_FALSE(b.root->PdfLoadingMaerk->visible()) << given;
        // Asserted, since the next line dereferences it.
        ASSERT_TRUE(page.lock()->notice);
        EXPECT_TRUE(page.lock()->notice->text().startsWith(QStringLiteral("The town newsletter"))) << given;
        stage::PointerEvent e;
        b.root->listCloseMc->released.emit(e);
        // No time has run since the release: the page is gone at once, without a slide.
        EXPECT_TRUE(page.expired()) << given;
    }
}

}  // namespace
