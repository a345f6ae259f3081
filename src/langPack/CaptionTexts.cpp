/*
 * Keeps the hub's wording in one table and extracts a single language from it on request. hubTexts
 * turns the language into a column, walks the rows in order and pairs each target name with its
 * text, using a row's alternative Japanese where the pack kind calls for it. The caller decides
 * what a target refers to, so this code needs no access to the fields themselves.
 */
#include "langPack/CaptionTexts.h"

#include <array>

namespace langPack {

namespace {

struct Row {
    // A lookup key, matched letter by letter against the grid's button names; writeCaptions passes
    // over a name it cannot find, so a changed spelling here leaves that button's caption
    // unwritten without any message.
    const char* target;
    // These are written as HTML, so <br> breaks a line and a literal < or & would need escaping.
    std::array<const char*, 4> text;       // Japanese, English, Traditional Chinese, Simplified Chinese
    // The null default lets a row leave this out; hubTexts then uses the first text for both
    // kinds.
    const char* switchJapanese = nullptr;  // the switch pack's Japanese text where it differs
};

// Spaces, full-width letters and spellings are shown as they stand here.
const std::vector<Row>& rows() {
    // Built on the first call and kept for the run. Adjacent string literals join into one text,
    // so a break between two of them in the source adds nothing to the caption. GuideTB01,
    // to_Taiwan_btn and Books_view_btn carry a second Japanese text.
    static const std::vector<Row> r{
        {"GuideTB01",
         {"灯谷原イ-ベント情報", "HiyaharaEventNews", "灯谷原節日活動信息", "灯谷原节日活动信息"},
         "灯谷原イベント情報"},
        {"GuideTB02",
         {"灯谷原イベントカレンダーブログをご覧いただけます。灯谷原周辺のイベントスケジュールの確認にどうぞ"
          "！",
          "You can see the event calendar Hiyahara blog is only Japanese. <br>Review the event schedule "
          "around Hiyahara",
          "詳細請參閱鏈接的、灯谷原節日活動部落格。（日文）",
          "详细請參閱鏈接的<br>灯谷原节日活动部落格。（日文）"}},
        {"GuideTB03", {"表示言語を変える", "Change to English", "更改顯示語言", "我更改显示语言"}},
        {"GuideTB04", {"灯谷原で飲む・食べる", "Eat in Hiyahara", "吃的喝灯谷原", "我吃的，喝灯谷原"}},
        {"GuideTB05", {"灯谷原で泊まる", "Stay and Spa in Hiyahara", "留在灯谷原", "我留在灯谷原"}},
        {"GuideTB06", {"灯谷原で遊ぶ", "Enjoy Hiyahara", "我喜歡灯谷原", "我玩灯谷原"}},
        {"GuideTB07", {"灯谷原で暮らす", "Living in Hiyahara", "住在灯谷原", "我住在灯谷原"}},
        {"GuideTB08",
         {"ゼルク２に関する問い合わせ", "Inquire about this vrel 2", "的作者ZELK2聯繫", "询问此ZELK2"}},
        {"eventWeb_view_btn", {"イベント情報", "Event Info", "活動信息", "活動信息"}},
        {"WifiArea_view_btn", {"ｗｉｆｉエリア", "FreeWifiArea", "ｗｉｆｉ区域", "ｗｉｆｉ区域"}},
        {"Tourism_view_btn", {"観光ガイド", "Tourism", "旅遊", "旅游"}},
        {"History_view_btn", {"史跡ガイド", "Historic sites", "古蹟指南", "古迹指南"}},
        {"Wine_view_btn", {"ひやはらワイン", "Hiyahara Wine", "灯谷原葡萄酒", "灯谷原葡萄酒"}},
        {"to_English_btn", {"To English", "To English", "更改英文的語言", "更改为英语"}},
        {"to_Japanese_btn", {"日本語に変更", "To Japanese", "改變日本的語言", "更改为日语"}},
        {"to_Taiwan_btn",
         {"在改變中國傳統", "To Chainese", "我改變中國傳統", "传统中国的变化"},
         "我改變中國傳統"},
        {"to_Chainese_btn", {"更改为简体中文", "To Chainese", "更改為簡體中文", "更改为简体中文"}},
        {"eat_view_btn", {"レストラン", "Restaurants", "餐  廳", "餐　　厅"}},
        {"curry_view_btn", {"カレー", "Curry Shops", "咖　哩", "咖喱"}},
        {"Tavern_veiw_btn", {"居酒屋", "Taverns", "居酒屋", "居酒屋"}},
        {"bar_view_btn", {"スナック・バー", "bar/Pubs", "酒吧・小酒吧", "酒吧・小酒吧"}},
        {"GirlsSelect_view_btn", {"女子セレクト", "Womens Selects", "女生推薦的餐廳", "女生推荐的餐厅"}},
        {"IceCrearm_view_btn", {"アイスクリーム", "IceCrearm Shops", "冰淇淋", "冰淇淋"}},
        {"Noodle_view_btn", {"ラーメン", "Noodle Shops", "拉  麵", "拉　　面"}},
        {"Coffee_view_btn", {"喫茶店", "Cafe", "咖啡館", "咖啡馆"}},
        {"Pizza_view_btn", {"宅配・弁当", "Delivery/TakeOut", "送外賣/弁当", "送外卖/弁当"}},
        {"Sushi_view_btn", {"寿司", "Sushi", "壽　司", "寿　　司"}},
        {"hotel_view_btn", {"ホテル", "Hotels", "酒　　店", "酒　　店"}},
        {"Pension_view_btn", {"ペンション", "Pensions", "民　　宿", "民　　宿"}},
        {"Rental_view_btn", {"レンタサイクル", "Rental Cycle", "自行車出租", "自行车出租"}},
        {"Activity_view_btn", {"レジャー施設", "Play", "休閒設施", "休闲设施"}},
        {"spa_view_btn", {"温泉", "Hot Springs", "溫泉設施", "溫泉設施"}},
        {"Public_view_btn", {"公共施設", "Public Facilitys", "公共設施", "公共设施"}},
        {"Hospital_view_btn", {"病院", "Hospitals", "醫  院", "医院"}},
        {"Dental_view_btn", {"歯科医院", "Dental clinics", "歯科診所", "齒科診所"}},
        {"taxi_view_btn", {"タクシー", "Taxis", "計程車", "计程车"}},
        {"Bank_veiw_btn", {"金融機関", "Banks", "金融機構", "銀　　行"}},
        {"shelter_view_btn", {"緊急避難所", "shelter", "應急避難場所", "应急避难场所"}},
        {"Books_view_btn", {"書店", "Book Store", "本　屋", "书  店"}, "書　店"},
        {"Navi_btn", {"ナビゲーション", "Navigation", "導　航", "导  航"}},
        {"FaceBook_Link_btn", {"フェースブック", "FaceBook To", "FaceBook To", "FaceBook To"}},
        {"MailTo_btn", {"メールを送る", "Mail To", "我發送郵件", "Mail To"}},
        {"Twitter_btn", {"Twitter", "Twitter", "Twitter", "Twitter"}},
        {"Evaluation_Link_btn", {"アプリを評価", "Evaluation", "評　估", "为了评估申请"}},
        // The buttons of the residents' pages that the grid's rows K2 and K12 carry.
        {"eventFlyer_view_btn", {"イベントチラシ", "Event Flyers", "活動傳單", "活动传单"}},
        {"circle_view_btn", {"サークル・クラブ", "Local Clubs", "社團活動", "社团活动"}},
        {"kouhou_view_btn", {"広報ひやはら", "Town Newsletter", "市政公報", "市政公报"}},
        {"trush_view_btn", {"ごみ収集日", "Rubbish Days", "垃圾收集日", "垃圾收集日"}},
        {"phoneBook_view_btn", {"公共機関の電話帳", "Phone Book", "公共機關電話簿", "公共机关电话簿"}},
        {"ijyu_view_btn", {"お試し移住", "Trial Living", "移居體驗", "移居体验"}},
    };
    return r;
}

}  // namespace

std::vector<HubText> hubTexts(app::Lang lang, PackKind kind) {
    // Subtracting one relies on Lang numbering the languages from 1 in the order of the columns.
    // None has no column of its own and reads the Japanese. The result is not checked against the
    // row's size, so a further language needs its column added in every row first.
    const int column = lang == app::Lang::None ? 0 : static_cast<int>(lang) - 1;
    std::vector<HubText> out;
    for (const Row& row : rows()) {
        const char* text = row.text[static_cast<std::size_t>(column)];
        if (kind == PackKind::Switch && column == 0 && row.switchJapanese) text = row.switchJapanese;
        // The target still points at a string literal, which lives as long as the program, while
        // the text is decoded from UTF-8 into a string of its own. The result can therefore be
        // kept after this call.
        out.push_back({row.target, QString::fromUtf8(text)});
    }
    return out;
}

}  // namespace langPack
