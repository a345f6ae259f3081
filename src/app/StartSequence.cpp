// The start sequence of AppRoot: the local store, the launch counter, the prompt box of this start, the
// splash and the request for the remote settings file.

#include <QUrl>
#include <array>

#include "app/AppRoot.h"
#include "app/Links.h"
#include "app/PromptBoxes.h"
#include "app/RemoteSettings.h"
#include "app/StartMc.h"
#include "stage/TextField.h"
#include "stage/services/AddressOpener.h"
#include "stage/services/KeyValueStore.h"
#include "stage/services/Trace.h"
#include "stage/services/WebClient.h"

namespace app {

namespace {

const QString kCounterKey = QStringLiteral("startCounter");
const QString kLanguageKey = QStringLiteral("MsgBoxLanguage");
// The counter stops here; from then on nothing is written and no prompt shows.
constexpr unsigned kCounterLimit = 35;
// The boxes and the splash stand at the stage centre.
constexpr QPointF kBoxAt(240, 400);

enum class Prompt { None, Language, Rate, Tweet };

// Takes the counter as loaded, before dateCulc raises it, so 0 stands for a start with nothing
// counted yet. If each save succeeds, the third start loads 2 and gets the rate box, and the
// seventh loads 6 and gets the tweet box. The limit of 35 falls to the default, which is why no
// prompt shows once the counter has stopped.
Prompt promptFor(unsigned loadedCounter) {
    switch (loadedCounter) {
        case 0:
            return Prompt::Language;
        case 2:
        case 5:
        case 8:
        case 11:
        case 20:
            return Prompt::Rate;
        case 6:
        case 12:
        case 18:
            return Prompt::Tweet;
        default:
            return Prompt::None;
    }
}

struct BoxTexts {
    const char* title;
    const char* message;
    const char* decline;
    const char* accept;
};

// Rate box and tweet box, by the stored language 1 to 4.
const std::array<BoxTexts, 4> kRateTexts{{
    {"<b>'ゼルク２'の評価をしてください</b>", "<b>Google Playにて'ZELK2'の評価、レビューをお願いします！</b>",
     "<b>今は評価しない</b>", "<b>ＯＫ</b>"},
    {"<b>Please Rate ZELK2</b>", "<b>Thank you evaluation of ZELK2 at GooglePlay a review!</b>",
     "<b>Not now</b>", "<b>OK</b>"},
    {"<b>請給 'ZELK2'</b>", "<b>謝謝ZELK2的評價“在GooglePlay，評論！</b>", "<b>是不是現在的評價</b>",
     "<b>我來評價</b>"},
    {"<b>请给 'ZELK2'</b>", "<b>谢谢ZELK2的评价“在GooglePlay，评论！</b>", "<b>是不是现在的评价</b>",
     "<b>我来评价</b>"},
}};

const std::array<BoxTexts, 4> kTweetTexts{{
    {"<b>Twitter</b>", "<b>'ゼルク２'についてツイートしてみませんか？</b>", "<b>投稿しない</b>",
     "<b>ＯＫ</b>"},
    {"<b>Twitter</b>", "<b>Want to tweet about 'zelk2' ?</b>", "<b>Do not post</b>", "<b>OK</b>"},
    {"<b>Twitter</b>", "<b>想鳴叫'Zelk2'？</b>", "<b>請勿張貼</b>", "<b>OK</b>"},
    {"<b>Twitter</b>", "<b>想鸣叫'Zelk2'？</b>", "<b>请勿张贴</b>", "<b>OK</b>"},
}};

void writeBoxTexts(MsgBoxMc& box, const std::array<BoxTexts, 4>& table, unsigned language) {
    // With a stored language outside 1 to 4 the four texts stay empty.
    if (!langFromCode(language)) return;
    // Language 1 takes row 0 and language 4 row 3. The index is not checked here, and an unsigned
    // 0 less 1 would wrap to a huge number, so the guard above must stay in front.
    const BoxTexts& t = table[language - 1];
    box.MsgBoxTextField1->setHtmlText(QString::fromUtf8(t.title));
    box.MsgBoxTextField2->setHtmlText(QString::fromUtf8(t.message));
    box.BtnMsgBox1->setHtmlText(QString::fromUtf8(t.decline));
    box.BtnMsgBox2->setHtmlText(QString::fromUtf8(t.accept));
}

}  // namespace

void AppRoot::init() {
    // Comes first because the choice of prompt needs startCounter, and star and tweet pick their
    // texts by MsgBoxLanguage.
    dateLoad();
    switch (promptFor(startCounter)) {
        case Prompt::Language:
            defo();
            break;
        case Prompt::Rate:
            star();
            break;
        case Prompt::Tweet:
            tweet();
            break;
        case Prompt::None:
            break;
    }
    // Raised after the prompt is chosen: the first start shows the language box for 0 and then
    // stores 1, for which the next start shows none.
    dateCulc();

    auto splash = std::make_shared<StartMc>();
    splash->setPos(kBoxAt);
    addChild(splash);

    requestSettingsFile();
}

void AppRoot::dateLoad() {
    // Absent keys read as 0; a language of 0 counts as Japanese without being written back.
    startCounter = services_.store.readUInt(kCounterKey).value_or(0);
    MsgBoxLanguage = services_.store.readUInt(kLanguageKey).value_or(0);
    if (MsgBoxLanguage == 0) MsgBoxLanguage = 1;
}

// The choice is stored from the box's callback. If the box goes without one, nothing is stored
// here: later starts read the absent key as 1 and, with the counter past 0, do not offer this box
// again.
void AppRoot::defo() {
    auto box = std::make_shared<MsgBoxMc_Lang>([this](unsigned code) {
        const Lang chosen = static_cast<Lang>(code);
        setLanguage(chosen);
        MsgBoxLanguage = code;
        services_.store.writeUInt(kLanguageKey, code);
        LangChangeInit();
    });
    box->setPos(kBoxAt);
    addChild(box);
    box->writeLabels();
}

void AppRoot::star() {
    // The lambda runs after this function has returned, so it captures the opener and the
    // deployment reached through services_, and both must outlive the box. The address is built
    // when the box calls back.
    auto& opener = services_.opener;
    const Deployment& d = services_.deployment;
    auto box =
        std::make_shared<MsgBoxMc>([&opener, &d] { opener.open(storePageAddress(d), stage::Window::Same); });
    box->name = "MsgBoxMc";
    box->setPos(kBoxAt);
    addChild(box);
    writeBoxTexts(*box, kRateTexts, MsgBoxLanguage);
}

void AppRoot::tweet() {
    auto& opener = services_.opener;
    const Deployment& d = services_.deployment;
    auto box = std::make_shared<MsgBoxMc2>(
        [&opener, &d] { opener.open(tweetPromptAddress(d), stage::Window::New); });
    box->name = "MsgBoxMc2";
    box->setPos(kBoxAt);
    addChild(box);
    writeBoxTexts(*box, kTweetTexts, MsgBoxLanguage);
}

void AppRoot::dateCulc() {
    // A loaded 34 becomes 35 and is saved; a loaded 35 returns here.
    if (startCounter >= kCounterLimit) return;
    ++startCounter;
    dateSave();
}

void AppRoot::dateSave() {
    // After a failed write the raised number lives in memory alone, so the next start loads the
    // old one and picks the same prompt again.
    if (!services_.store.writeUInt(kCounterKey, startCounter)) {
        qCDebug(stage::trace) << "the launch counter could not be stored";
    }
}

void AppRoot::requestSettingsFile() {
    settingsRequest_ = services_.web.getText(services_.webAddress(QString::fromLatin1(kSettingsFilePath)));
    auto& r = *settingsRequest_;
    connections_ += r.opened.connect([] { qCDebug(stage::trace) << "読み込みを開始した"; });
    connections_ += r.progress.connect([](qint64 loaded, qint64 total) {
        // A total of 0 or less reports 0 and avoids a division by zero. Multiplying first keeps
        // the integer division useful: 50 of 200 gives 25, where dividing first would give 0.
        const qint64 percent = total > 0 ? loaded * 100 / total : 0;
        qCDebug(stage::trace) << "読込:" << loaded << "全体:" << total << "パーセント:" << percent;
    });
    connections_ += r.completed.connect([this](const QString& text) {
        qCDebug(stage::trace) << "読み込みを完了";
        // A text that yields no address leaves PU as it was, as do the two error handlers below.
        if (auto address = newsletterAddress(text)) {
            PU = *address;
            qCDebug(stage::trace) << "newsletter address:" << *PU;
        }
    });
    connections_ +=
        r.ioError.connect([](const QString&) { qCDebug(stage::trace) << "ファイル入出力のエラー"; });
    connections_ +=
        r.securityError.connect([](const QString&) { qCDebug(stage::trace) << "セキュリティのエラー"; });
}

}  // namespace app
