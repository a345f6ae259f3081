// The directory as the program carries it: every list whole, in its forms and with the facts its
// entries are known by; every address the one the map's read-out gives at the entry's marker; every photo
// drawn; every text fitting its field on its card.

#include <gtest/gtest.h>

#include <QFile>
#include <QRegularExpression>
#include <map>
#include <set>

#include "app/AppRoot.h"
#include "directory/CategoryProvider.h"
#include "directory/Directory.h"
#include "guide/EntryCard.h"
#include "guide/GuideHubMc.h"
#include "map/MapLayers.h"
#include "map/TownData.h"
#include "stage/FlickScroller.h"
#include "stage/SvgPicture.h"
#include "stage/TextField.h"
#include "support/BuiltInTown.h"
#include "support/FakeServices.h"
#include "support/TestList.h"

namespace {

using directory::Category;
using directory::Entry;
using directory::RecordKind;

// Loads the directory on the first call and hands the same shared object to every later one, so
// the tests of this program read one copy and none of them may count on a fresh load.
std::shared_ptr<const directory::Directory> builtIn() {
    static auto data = directory::Directory::load(QStringLiteral(":/directory"));
    return data;
}

// Names an entry in failure messages. The number counts from 1, so callers that loop over an index
// pass i + 1.
QString where(const char* list, int n) {
    return QStringLiteral("%1 entry %2").arg(QLatin1String(list)).arg(n);
}

// Looks a list up by its provider's class name. An unknown name records a failure and yields an
// empty category that lives as long as the program, so the returned reference stays valid and
// loops over its entries simply do nothing. A numbered lookup with at() on that empty list throws
// instead.
const Category& category(const char* provider) {
    static const Category none;
    const Category* c = builtIn()->category(QLatin1String(provider));
    EXPECT_TRUE(c) << provider;
    return c ? *c : none;
}

// Fixes the order Japanese, English, Traditional Chinese, Simplified Chinese. The tables of
// expected titles and labels below are written in this order and compared index by index, so a
// change here must be made in them too.
std::vector<QString> langs(const app::LangText& t) {
    return {t.ja, t.en, t.zhHant, t.zhHans};
}

// The entries (from 1) whose photo k (from 1) is the placeholder.
std::set<int> placeholders(const Category& c, int k) {
    std::set<int> out;
    for (std::size_t i = 0; i < c.entries.size(); ++i) {
        // value() gives an empty string past the end, so an entry with fewer than k photos is not
        // counted as showing the placeholder.
        if (c.entries[i].photos.value(k - 1) == QLatin1String("coming_img.jpg"))
            out.insert(static_cast<int>(i) + 1);
    }
    return out;
}

// Both ends belong to the set: range(1, 7) holds seven numbers, and a range whose start lies past
// its end is empty.
std::set<int> range(int from, int to) {
    std::set<int> out;
    for (int i = from; i <= to; ++i) out.insert(i);
    return out;
}

TEST(DirectoryData, EveryListIsWholeInItsFormsWithItsTitles) {
    // Stops the test at once if loading reported problems, since the checks below would only
    // repeat the same trouble entry by entry.
    ASSERT_TRUE(builtIn()->problems().isEmpty()) << builtIn()->problems().join(u'\n').toStdString();
    // Accepts an optional "Tel" with one or two spaces, then either 4-2-4 digits, ten in all, or
    // 3-4-4 digits, eleven in all. The dial check further down allows the same two lengths.
    const QRegularExpression phone(QStringLiteral("^(Tel  ?)?(0\\d{3}-00-\\d{4}|0[789]0-0000-\\d{4})$"));
    const QRegularExpression photo(QStringLiteral("^[A-Za-z0-9_-]+\\.jpg$"));
    // Matches a tag that is not on the permitted list, so a match means failure. The lookahead
    // compares letter for letter: <br> and <BR> pass, while <Br>, <br/> or a font tag of another
    // colour is caught.
    const QRegularExpression tags(QStringLiteral("<(?!br>|BR>|b>|/b>|font color='#ff0000'>|/font>)[^>]*>"));
    // The provider table drives the loop, so a list added there gets all these checks without an
    // edit here. Only the letter-for-letter titles need a row of their own.
    for (const auto& row : directory::providerRows()) {
        SCOPED_TRACE(row.className);
        const Category& c = category(row.className);
        EXPECT_EQ(c.kind, row.kind);
        EXPECT_EQ(static_cast<int>(c.entries.size()), row.count);
        for (const QString& t : langs(c.title)) {
            EXPECT_FALSE(t.isEmpty());
            // An equality rather than a one-way check: the leisure list's title must carry markup
            // in all four languages, and no other title may.
            EXPECT_EQ(t.contains(u'<'), row.className == std::string("listActivityClass")) << t.toStdString();
        }
        // Starts empty for each list, so a photo may serve only one entry within a list, while the
        // same file in two different lists is not reported. The placeholder is exempt, as many
        // entries share it.
        std::set<QString> files;
        for (std::size_t i = 0; i < c.entries.size(); ++i) {
            const Entry& e = c.entries[i];
            const QString at = where(row.className, static_cast<int>(i) + 1);
            for (const QString& name : langs(e.name)) EXPECT_FALSE(name.isEmpty()) << at.toStdString();
            for (const auto* field : {&e.name, &e.description, &e.address, &e.label}) {
                for (const QString& t : langs(*field))
                    EXPECT_FALSE(tags.match(t).hasMatch()) << at.toStdString();
            }
            // One break at most means a marker's label has at most two lines. The count ignores
            // case because the tag check above admits both <br> and <BR>.
            for (const QString& l : langs(e.label))
                EXPECT_LE(l.count(QStringLiteral("<br>"), Qt::CaseInsensitive), 1) << at.toStdString();
            // Bold names belong to the leisure list alone; the red font only opens an English description.
            const bool leisure = row.className == std::string("listActivityClass");
            for (const QString& n : langs(e.name))
                EXPECT_EQ(n.contains(QLatin1String("<b>")), leisure) << at.toStdString();
            for (const QString& d : langs(e.description)) {
                if (d.contains(QLatin1String("<font"))) {
                    EXPECT_TRUE(d.startsWith(QLatin1String("<font"))) << at.toStdString();
                }
            }
            for (const QString& p : e.photos) {
                EXPECT_TRUE(photo.match(p).hasMatch()) << at.toStdString() << " " << p.toStdString();
                if (p != QLatin1String("coming_img.jpg")) {
                    EXPECT_TRUE(files.insert(p).second) << p.toStdString();
                }
            }
            // Phone and dial link are checked for ordinary entries only; wines and historic sites
            // go no further than their texts and photos.
            if (c.kind != RecordKind::Entry) continue;
            if (!e.phone.isEmpty()) {
                EXPECT_TRUE(phone.match(e.phone).hasMatch())
                    << at.toStdString() << " " << e.phone.toStdString();
                // A dial link calls the number the card shows.
                EXPECT_EQ(e.dial.mid(4), QString(e.phone).remove(QRegularExpression(QStringLiteral("\\D"))))
                    << at.toStdString();
            }
            // Stands outside the check for a shown number on purpose: an entry that shows no phone
            // still needs a link that can be dialled.
            EXPECT_TRUE(QRegularExpression(QStringLiteral("^tel:\\d{10,11}$")).match(e.dial).hasMatch())
                << at.toStdString();
        }
    }

    // Titles, letter for letter.
    const std::map<const char*, std::array<const char*, 4>> titles = {
        {"listActivityClass", {"<b>アクティビティ</b>", "<b>Activity</b>", "<b>活　動</b>", "<b>活  动</b>"}},
        {"listBankClass", {"金融機関", "Bank", "銀  行", "銀  行"}},
        {"listDrinkClass", {"パブ・スナック", "Ｂ Ａ Ｒ", "酒吧・小酒吧", "酒吧・小酒吧"}},
        {"listBooksClass", {"本　屋", "BookStore", "本　屋", "本　屋"}},
        {"listCoffeeClass", {"喫 茶 店", "Cafe", "咖 啡 館", "咖 啡 馆"}},
        {"listCurryClass", {"カレー", "Curry", "咖　哩", "咖 哩"}},
        {"listDeliveryClass", {"宅配・弁当", "Delivery/TakeOut", "送外賣/弁当", "送外卖/弁当"}},
        {"listDentalClass", {"歯科医院", "Dental Clinic", "齒科診所", "齒科診所"}},
        {"listGirlsSelectClass", {"女子セレクト飲食店", "Womens Select", "女生推薦的餐廳", "女生推荐的餐厅"}},
        {"listHosClass", {"医療機関", "Ｈｏｓｐｉｔａｌ", "醫  院", "医疗机构"}},
        {"listHistoryClass",
         {"灯谷原史跡ガイド", "historic sites guide", "灯谷原歷史遺跡指南", "灯谷原历史遗迹指南"}},
        {"listHotelClass", {"ホ　テ　ル", "Hotel", "酒  店", "酒  店"}},
        {"listIceCrearmClass", {"アイスクリーム", "Ice Cream", "冰 淇 淋", "冰 淇 淋"}},
        {"listNoodleClass", {"ラーメン", "Ramen", "拉  麵", "拉  面"}},
        {"listPensionClass", {"ペンション", "Pension", "民  宿", "民  宿"}},
        {"listPublicClass", {"公共施設", "Public Facilitys", "公共設施", "公共设施"}},
        {"listRentalClass", {"レンタサイクル", "RentalCycle", "出租週期", "出租週期"}},
        {"listRestaurantClass", {"レストラン", "Restaurant", "餐  廳", "餐  厅"}},
    };
    // The map is keyed by pointer, so the lists come in no meaningful order; each failure
    // therefore names its list and language index. The spaces inside the titles, wide ones
    // included, are part of the comparison.
    for (const auto& [list, t] : titles) {
        const auto got = langs(category(list).title);
        for (std::size_t l = 0; l < 4; ++l) EXPECT_EQ(got[l], QString::fromUtf8(t[l])) << list << " " << l;
    }
}

// These facts are tied to entry numbers counted from 1, so inserting, removing or reordering an
// entry in a list shifts the numbers expected here even when the entry itself is sound.
TEST(DirectoryData, TheFactsThatNumberedEntriesAreKnownBy) {
    // Which entries show the placeholder as photo 1 and photo 2.
    struct Photos {
        const char* list;
        // The numbers of the entries whose first, and whose second, photo is the placeholder. An
        // empty set claims that no entry has it there, which is checked as strictly as a filled
        // one.
        std::set<int> first, second;
    };
    // For example, the leisure row says that entry 4 has the placeholder in both places, and the
    // dental row that entries 1 and 7 lack a first photo while all of 1 to 7 lack a second.
    const Photos photos[] = {
        {"listRestaurantClass", {}, {5}},
        {"listHotelClass", {}, {2, 7}},
        {"listIceCrearmClass", {}, {2, 4}},
        {"listPensionClass", {}, {1, 2, 3, 5, 6}},
        {"listPublicClass", {}, {2, 3, 4, 5, 6, 8, 9, 10}},
        {"listNoodleClass", {}, {}},
        {"listRentalClass", {}, {}},
        {"listActivityClass", {4}, {4}},
        {"listDentalClass", {1, 7}, range(1, 7)},
        {"listHosClass", {}, range(1, 6)},
        {"listDeliveryClass", {}, {}},
        {"listBooksClass", {}, {}},
    };
    for (const auto& p : photos) {
        EXPECT_EQ(placeholders(category(p.list), 1), p.first) << p.list;
        EXPECT_EQ(placeholders(category(p.list), 2), p.second) << p.list;
    }
    // Lists where only the number of placeholders is known.
    const std::pair<const char*, std::size_t> counts[] = {{"listBankClass", 3},
                                                          {"listDrinkClass", 21},
                                                          {"listCoffeeClass", 2},
                                                          {"listCurryClass", 1},
                                                          {"listGirlsSelectClass", 4}};
    // In these lists the first photo must be a real one throughout; for the second, only how many
    // placeholders there are is held fast, not which entries have them.
    for (const auto& [list, n] : counts) {
        EXPECT_TRUE(placeholders(category(list), 1).empty()) << list;
        EXPECT_EQ(placeholders(category(list), 2).size(), n) << list;
    }

    // Entries outside the map: no lot, at the origin, with their apology.
    struct Outside {
        const char* list;
        // Counted from 1, as in the failure messages; the lookup below subtracts one, so curry
        // entry 12 is read at index 11.
        int n;
        std::array<const char*, 4> label;
    };
    const Outside outside[] = {
        {"listCurryClass",
         12,
         {"申し訳ありません<br>地図表示外です", "Sorry<br>Outside the map display",
          "Sorry<br>Outside the map display", "Sorry<br>Outside the map display"}},
        {"listDeliveryClass",
         4,
         {"申し訳ありません<br>地図表示外です", "Sorry<br>Is outside the map display",
          "很抱歉<br>地圖上無法顯示", "很抱歉<br>地图上無法显示"}},
        {"listPensionClass",
         1,
         {"申し訳ありません<br>地図表示外です", "Sorry. <br>Is outside the map display",
          "對不起 <br>地圖顯示之外", "对不起<br>地图显示之外"}},
    };
    for (const auto& o : outside) {
        const Entry& e = category(o.list).entries.at(static_cast<std::size_t>(o.n - 1));
        // An empty lot is the sign that an entry lies outside the map. The tests of the map's
        // numbers, pans and addresses skip entries by this field alone, so it has to agree with
        // the zero positions checked next.
        EXPECT_TRUE(e.lot.isEmpty()) << o.list;
        EXPECT_EQ(QPointF(e.markerX, e.markerY), QPointF(0, 0)) << o.list;
        EXPECT_EQ(QPointF(e.panX, e.panY), QPointF(0, 0)) << o.list;
        const auto got = langs(e.label);
        for (std::size_t l = 0; l < 4; ++l)
            EXPECT_EQ(got[l], QString::fromUtf8(o.label[l])) << o.list << " " << l;
    }

    // Phone forms: "Tel " and the number, the number alone, or nothing shown.
    auto tel = [](const char* list) {
        // Collects the numbers of entries whose shown phone starts with "Tel ". An entry with a
        // bare number and one that shows nothing are both left out, so the set does not tell those
        // two apart.
        std::set<int> out;
        const auto& es = category(list).entries;
        for (std::size_t i = 0; i < es.size(); ++i) {
            if (es[i].phone.startsWith(QLatin1String("Tel "))) out.insert(static_cast<int>(i) + 1);
        }
        return out;
    };
    EXPECT_EQ(tel("listRestaurantClass"), (std::set<int>{2, 5, 10, 11, 19, 20}));
    EXPECT_TRUE(tel("listNoodleClass").empty());
    for (const char* list :
         {"listHotelClass", "listPensionClass", "listIceCrearmClass", "listRentalClass", "listBankClass",
          "listDentalClass", "listHosClass", "listDeliveryClass", "listBooksClass", "listPublicClass"}) {
        // The set holds each entry number once, so a size equal to the list's length means that
        // every entry has the prefix.
        EXPECT_EQ(tel(list).size(), category(list).entries.size()) << list;
    }
    const std::pair<const char*, std::size_t> telCounts[] = {{"listDrinkClass", 1},
                                                             {"listCoffeeClass", 4},
                                                             {"listGirlsSelectClass", 5},
                                                             {"listActivityClass", 3},
                                                             {"listCurryClass", 3}};
    for (const auto& [list, n] : telCounts) EXPECT_EQ(tel(list).size(), n) << list;
    // The first curry entry shows no number on its card yet can still be dialled, which is why
    // phone and dial are separate fields.
    EXPECT_TRUE(category("listCurryClass").entries.at(0).phone.isEmpty());
    EXPECT_FALSE(category("listCurryClass").entries.at(0).dial.isEmpty());

    // The red notice in English.
    const QString notice = QStringLiteral("<font color='#ff0000'>[English Menu Available]</font><br>");
    // Returns the entries whose English description opens with the notice, and on the way records
    // a failure if one of the other three languages mentions the English menu. That second check
    // covers only the lists this is called for.
    auto noticed = [&](const char* list) {
        std::set<int> out;
        const auto& es = category(list).entries;
        for (std::size_t i = 0; i < es.size(); ++i) {
            if (es[i].description.en.startsWith(notice)) out.insert(static_cast<int>(i) + 1);
            for (const QString& other :
                 {es[i].description.ja, es[i].description.zhHant, es[i].description.zhHans})
                EXPECT_FALSE(other.contains(QLatin1String("English Menu"))) << list;
        }
        return out;
    };
    EXPECT_EQ(noticed("listRestaurantClass"), (std::set<int>{3, 4, 5, 7, 10, 12, 16, 20}));
    EXPECT_EQ(noticed("listNoodleClass"), (std::set<int>{7}));
    EXPECT_EQ(noticed("listDrinkClass").size(), 1u);
    EXPECT_EQ(noticed("listCurryClass").size(), 4u);

    // Places shared between entries.
    auto marker = [](const Entry& e) { return QPointF(e.markerX, e.markerY); };
    auto pan = [](const Entry& e) { return QPointF(e.panX, e.panY); };
    // Each tuple is a list and two entry numbers counted from 1. The two entries must agree in
    // both marker and map position, so their pins fall on one spot and their map buttons show the
    // same view.
    for (const auto& [list, a, b] :
         {std::tuple{"listActivityClass", 2, 3}, std::tuple{"listHosClass", 4, 5}}) {
        const auto& es = category(list).entries;
        EXPECT_EQ(marker(es.at(a - 1)), marker(es.at(b - 1))) << list;
        EXPECT_EQ(pan(es.at(a - 1)), pan(es.at(b - 1))) << list;
    }
    {
        const auto& rental = category("listRentalClass").entries;
        ASSERT_EQ(rental.size(), 2u);
        // The two rental places share a view of the map but not a spot: one map position brings up
        // either, and the markers must differ so that both can be seen.
        EXPECT_EQ(pan(rental[0]), pan(rental[1]));
        EXPECT_NE(marker(rental[0]), marker(rental[1]));
    }
    {
        // Bars: seven on one spot with entry 17 the highest, an eighth sharing their map position, and
        // groups of three and of two.
        const auto& bars = category("listDrinkClass").entries;
        // Groups the bars by marker. The key compares the two coordinates as they are, without
        // tolerance, so bars that differ by the smallest step count as separate spots.
        std::map<std::pair<double, double>, std::vector<int>> spots;
        for (std::size_t i = 0; i < bars.size(); ++i)
            spots[{bars[i].markerX, bars[i].markerY}].push_back(static_cast<int>(i) + 1);
        // Holds the size of each spot with more than one bar. Being a multiset, it would show a
        // second pair as another 2, so the comparison also fixes the number of shared spots at
        // three.
        std::multiset<std::size_t> sizes;
        std::vector<int> seven;
        for (const auto& [spot, entries] : spots) {
            if (entries.size() > 1) sizes.insert(entries.size());
            if (entries.size() == 7) seven = entries;
        }
        EXPECT_EQ(sizes, (std::multiset<std::size_t>{2, 3, 7}));
        // Must hold before seven is read by position below; with no group of seven the vector
        // stays empty.
        ASSERT_EQ(seven.size(), 7u);
        // The bars are visited in list order, so each group's numbers ascend and the last is the
        // highest.
        EXPECT_EQ(seven.back(), 17);
        int sharingPan = 0;
        for (std::size_t i = 0; i < bars.size(); ++i)
            sharingPan += pan(bars[i]) == pan(bars.at(static_cast<std::size_t>(seven[0] - 1))) ? 1 : 0;
        // The count includes the bar it is measured against. Eight is thus the seven on the spot
        // and one more bar whose marker stands elsewhere.
        EXPECT_EQ(sharingPan, 8);
    }

    // Only three places lie outside the map; two curry addresses name their district alone; the fifth
    // site has one address for Japanese and both Chinese.
    std::set<std::pair<std::string, int>> outsideTheMap;
    // Searches every list but the wines, so an entry that loses its lot anywhere in the directory
    // shows up here, not only in the three lists named in the table above.
    for (const auto& row : directory::providerRows()) {
        if (row.kind == RecordKind::Wine) continue;
        const auto& es = category(row.className).entries;
        for (std::size_t i = 0; i < es.size(); ++i) {
            if (es[i].lot.isEmpty()) outsideTheMap.insert({row.className, static_cast<int>(i) + 1});
        }
    }
    EXPECT_EQ(outsideTheMap, (std::set<std::pair<std::string, int>>{
                                 {"listCurryClass", 12}, {"listDeliveryClass", 4}, {"listPensionClass", 1}}));
    const auto& curry = category("listCurryClass").entries;
    const QRegularExpression digit(QStringLiteral("\\d"));
    for (std::size_t i = 0; i < curry.size(); ++i) {
        // Index 11 is entry 12, the one outside the map, whose address is not held to the form of
        // the others.
        if (i == 11) continue;
        // Entries 4 and 6. Their addresses must be free of digits in all four languages, and each
        // other address must have at least one; the pattern counts plain ASCII digits, not
        // full-width ones.
        const bool districtOnly = i == 3 || i == 5;
        for (const QString& a : langs(curry[i].address))
            EXPECT_EQ(digit.match(a).hasMatch(), !districtOnly)
                << "curry " << i + 1 << " " << a.toStdString();
    }
    const auto& fifth = category("listHistoryClass").entries.at(4).address;
    EXPECT_EQ(fifth.ja, fifth.zhHant);
    EXPECT_EQ(fifth.ja, fifth.zhHans);

    // Descriptions that are empty on purpose, and the bold leisure names.
    const auto& pub = category("listPublicClass").entries;
    // Entries 1 and 10 have a description in every language and the others in none, so a text
    // filled in for one language alone fails too.
    for (std::size_t i = 0; i < pub.size(); ++i) {
        const bool has = i == 0 || i == 9;
        for (const QString& d : langs(pub[i].description)) EXPECT_EQ(d.isEmpty(), !has) << "public " << i + 1;
    }
    for (const Entry& e : category("listActivityClass").entries) {
        for (const QString& n : langs(e.name))
            EXPECT_TRUE(n.startsWith(QLatin1String("<b>")) && n.endsWith(QLatin1String("</b>")))
                << n.toStdString();
    }

    // Historic sites: three photos of one group each, groups 1 to 5; the third and fourth without address.
    const auto& sites = category("listHistoryClass").entries;
    std::set<QChar> groups;
    for (std::size_t i = 0; i < sites.size(); ++i) {
        // "history" is seven letters long, so the character at index 7 is the group's digit:
        // "history203.jpg" gives "2".
        const QString g = sites[i].photos.value(0).mid(7, 1);
        groups.insert(g.at(0));
        // The photo's number is padded to two digits and must follow the order of the slots. In
        // group 2 the third photo is history203.jpg.
        for (int k = 1; k <= 3; ++k)
            EXPECT_EQ(sites[i].photos.value(k - 1),
                      QStringLiteral("history%1%2.jpg").arg(g).arg(k, 2, 10, QLatin1Char('0')));
        for (const QString& a : langs(sites[i].address)) EXPECT_EQ(a.isEmpty(), i == 2 || i == 3) << i + 1;
    }
    // A set would hide two sites with the same group, but such a pair would also name the same
    // files, which the first test reports as repeats within a list.
    EXPECT_EQ(groups, (std::set<QChar>{u'1', u'2', u'3', u'4', u'5'}));
    // Their texts, and the sights', keep within the site card's limits, plain but for line breaks.
    auto visible = [](QString t) { return t.remove(QStringLiteral("<br>")).size(); };
    // A copy, because the sights are appended to it and the directory itself is shared and
    // constant.
    std::vector<Entry> allSites = sites;
    for (const Entry& e : category("listTourismClass").entries) allSites.push_back(e);
    for (const Entry& e : allSites) {
        for (const QString& n : langs(e.name))
            EXPECT_TRUE(n.size() >= 4 && n.size() <= 23) << n.toStdString();
        for (const QString& d : langs(e.description)) {
            // Descriptions are measured with their line breaks, each <br> counting as four
            // characters. The labels below are measured without them.
            EXPECT_TRUE(d.size() >= 56 && d.size() <= 332) << d.size();
            EXPECT_LE(d.count(QStringLiteral("<br>")), 4);
            EXPECT_FALSE(d.contains(u'&') || d.contains(QLatin1String("<b>")) ||
                         d.contains(QLatin1String("<font")));
        }
        for (const QString& l : langs(e.label))
            EXPECT_TRUE(visible(l) >= 4 && visible(l) <= 21) << l.toStdString();
    }

    // The forms of the marker's and the map's numbers.
    for (const auto& row : directory::providerRows()) {
        if (row.kind == RecordKind::Wine) continue;
        const bool historic = row.kind == RecordKind::History;
        const auto& es = category(row.className).entries;
        for (std::size_t i = 0; i < es.size(); ++i) {
            const Entry& e = es[i];
            if (e.lot.isEmpty()) continue;
            for (double v : {e.markerX, e.markerY}) {
                // Marker coordinates are multiples of 0.05: 10.15 gives 203 and passes, 10.12
                // gives 202.4 and fails. The tolerance is needed because most such fractions have
                // no exact binary form.
                EXPECT_NEAR(v * 20, std::round(v * 20), 1e-6);
                // Historic sites and rental places are held to whole numbers, a stricter case of
                // the same rule, while no coordinate of an ice cream entry may be whole.
                if (historic || row.className == std::string("listRentalClass")) {
                    EXPECT_EQ(v, std::round(v));
                }
                if (row.className == std::string("listIceCrearmClass")) {
                    EXPECT_NE(v, std::round(v));
                }
            }
            EXPECT_EQ(e.panX, std::round(e.panX));
            EXPECT_EQ(e.panY, std::round(e.panY));
        }
    }
}

// A card's map button puts the map at the entry's map position. The whole screen then shows the map, so
// that the first touch starts no spring-back, and the marker rests a little right of and below the centre,
// or, for a building near the map's edge, as near the centre as the pan's limits allow, always in the
// open map between the bars.
TEST(DirectoryData, EveryMapButtonLeavesTheScreenOnTheMapWithTheMarkerInView) {
    fakes::App a;
    a.town = fakes::builtInTown();
    ASSERT_TRUE(a.town);
    a.store.values = {{QStringLiteral("startCounter"), 3}, {QStringLiteral("MsgBoxLanguage"), 1}};
    a.start();
    // The limits are read through this pointer on the next step, so the test has to end here if it
    // is null.
    ASSERT_TRUE(a.root->MainCont->MainMc->pan);
    // A pan at a limit counts as past it: inside means strictly between.
    const auto& limits = a.root->MainCont->MainMc->pan->settings();
    // With a lower limit of -100, a pan of -100 is already out and -99 is in.
    auto inside = [](const stage::FlickScroller::Axis& axis, double v) {
        return axis.low < v && v < axis.high;
    };
    // The limit stops the usual rest only where the pan stands next to it.
    auto held = [](const stage::FlickScroller::Axis& axis, double v) {
        // Map positions are whole numbers, so the last one inside a limit lies one unit from it:
        // for a lower limit of -100 that is -99. Equality is enough for the same reason.
        return v == axis.low + 1 || v == axis.high - 1;
    };
    // The part of the stage left free for the map, from the foot of the top button to the head of
    // the tab bar, over the full width of 480.
    const QRectF open(QPointF(0, a.root->MainBtn01->bounds(nullptr).bottom()),
                      QPointF(480, a.root->tabBarMc->bounds(nullptr).top()));
    constexpr double kPinHeight = 36;  // the pin's head stands this far above the marked point
    for (const auto& row : directory::providerRows()) {
        if (row.kind == RecordKind::Wine) continue;
        const bool historic = row.kind == RecordKind::History;
        // The bounds of where a marker may come to rest, measured from the centre of the view.
        // Historic sites keep to a much narrower window, always below the centre, while ordinary
        // entries may also rest above it or to its left.
        const QRectF window = historic ? QRectF(QPointF(-5, 39), QPointF(29, 118))
                                       : QRectF(QPointF(-115.25, -187), QPointF(125, 235.15));
        const auto& es = category(row.className).entries;
        for (std::size_t i = 0; i < es.size(); ++i) {
            const Entry& e = es[i];
            const std::string at = where(row.className, static_cast<int>(i) + 1).toStdString();
            if (e.lot.isEmpty()) continue;
            EXPECT_TRUE(inside(limits.x, e.panX) && inside(limits.y, e.panY))
                << at << " at (" << e.panX << ", " << e.panY << ")";
            // With the map moved by the pan, marker plus pan is the marker's distance from the
            // centre. A marker at (100, 50) with a pan of (-80, 10) rests at (20, 60), to the
            // right of the centre and below it.
            const QPointF rest(e.markerX + e.panX, e.markerY + e.panY);
            // The two axes are judged apart: a building near the left edge is excused from the
            // horizontal window but must still keep to the vertical one.
            if (!held(limits.x, e.panX)) {
                EXPECT_TRUE(rest.x() >= window.left() && rest.x() <= window.right())
                    << at << " x " << rest.x();
            }
            if (!held(limits.y, e.panY)) {
                EXPECT_TRUE(rest.y() >= window.top() && rest.y() <= window.bottom())
                    << at << " y " << rest.y();
            }
            // Puts the map where the entry's map button would, then asks for the marker's place on
            // the stage, so the last check holds for the real layout and not just for the sums
            // above. It applies to pans next to a limit as well.
            a.root->mapBox().setPos(e.panX, e.panY);
            const QPointF pin = a.root->mapBox().localToGlobal(QPointF(e.markerX, e.markerY));
            EXPECT_TRUE(open.contains(pin) && open.contains(pin - QPointF(0, kPinHeight))) << at;
        }
    }
}

// The card's address names the district and block that the read-out finds at the marker; where the map
// labels the building, the marker's label is the map's.
TEST(DirectoryData, EveryAddressIsTheOneTheMapReadsOutAtItsMarker) {
    fakes::App a;
    a.town = fakes::builtInTown();
    ASSERT_TRUE(a.town);
    a.store.values = {{QStringLiteral("startCounter"), 3}, {QStringLiteral("MsgBoxLanguage"), 1}};
    a.start();
    // Both indexes hold pointers into the town's own records, so the town must stay alive and its
    // lists unchanged while the test runs.
    std::map<QString, const map::LotRecord*> lots;
    for (const auto& l : a.town->lots) lots[l.id] = &l;
    std::map<QString, const map::LabelRecord*> labels;
    for (const auto& l : a.town->placeLabels) labels[l.id] = &l;
    // Takes out every ideographic space, those between the characters included, and then the
    // ordinary spaces at both ends. The map may space a name out for drawing where the card's
    // address writes it closed up.
    auto trimmed = [](QString s) { return s.remove(QChar(0x3000)).trimmed(); };
    for (const auto& row : directory::providerRows()) {
        if (row.kind == RecordKind::Wine) continue;
        const auto& es = category(row.className).entries;
        for (std::size_t i = 0; i < es.size(); ++i) {
            const Entry& e = es[i];
            const std::string at = where(row.className, static_cast<int>(i) + 1).toStdString();
            if (e.lot.isEmpty()) continue;
            ASSERT_TRUE(lots.count(e.lot)) << at;
            // Moving the map by the negated marker brings the marked point to (240, 400), the
            // centre of the stage, and that is the point the read-out is asked about.
            a.root->mapBox().setPos(-e.markerX, -e.markerY);
            const auto hit = a.root->MainCont->districtAt(QPointF(240, 400));
            ASSERT_TRUE(hit.district) << at;
            // The sites without an address have nothing to compare, but only after the read-out
            // has found a district at their marker.
            if (row.kind == RecordKind::History && e.address.ja.isEmpty()) continue;
            const QString ja = trimmed(hit.district->ja), en = trimmed(hit.district->en),
                          zh = trimmed(hit.district->zh), zhHans = trimmed(hit.district->zhHans);
            // A negative block means the district has none. With block 3 the address goes on as
            // "3-" and a number, such as 3-12; without one it is a number followed by 番地, such as
            // 12番地.
            const QString block = hit.block >= 0 ? QString::number(hit.block) + QLatin1Char('-') : QString();
            const QString number = hit.block >= 0 ? QStringLiteral("\\d+") : QStringLiteral("\\d+番地");
            // The anchors make the whole address match, so trailing text such as a building's name
            // is refused.
            auto form = [&](const QString& pattern) {
                return QRegularExpression(QLatin1Char('^') + pattern + QLatin1Char('$'));
            };
            // The part after the district is optional as a whole: the district alone passes, and
            // so does 3-12 in block 3, but 4-12 there does not. Names are escaped so that they are
            // matched as plain text.
            const auto jaForm =
                form(QStringLiteral("灯谷原市") + QRegularExpression::escape(ja) + QStringLiteral("(") +
                     QRegularExpression::escape(block) + number + QStringLiteral(")?"));
            auto zhForm = [&](const QString& district) {
                return form(QStringLiteral("灯谷原市") + QRegularExpression::escape(district) +
                            QStringLiteral("(") + QRegularExpression::escape(block) + number +
                            QStringLiteral(")?"));
            };
            // Some lists write one Chinese address for both scripts, in Traditional characters.
            const bool shared = row.kind == RecordKind::Entry && e.address.zhHans == e.address.zhHant;
            // English puts the number first and leaves out 番地: in block 3, "3-12 " and the
            // district, without a block "12 " and the district, or the district alone, each closed
            // by ", Hiyahara".
            const auto enForm =
                form(QStringLiteral("(") + QRegularExpression::escape(block) + QStringLiteral("\\d+ )?") +
                     QRegularExpression::escape(en) + QStringLiteral(", Hiyahara"));
            EXPECT_TRUE(jaForm.match(e.address.ja).hasMatch()) << at << " " << e.address.ja.toStdString();
            EXPECT_TRUE(enForm.match(e.address.en).hasMatch()) << at << " " << e.address.en.toStdString();
            EXPECT_TRUE(zhForm(zh).match(e.address.zhHant).hasMatch())
                << at << " " << e.address.zhHant.toStdString();
            // Where both scripts hold the same address, the Simplified one is compared with the
            // Traditional name of the district, as its own name would not match.
            EXPECT_TRUE(zhForm(shared ? zh : zhHans).match(e.address.zhHans).hasMatch())
                << at << " " << e.address.zhHans.toStdString();
            const map::LotRecord& lot = *lots[e.lot];
            // A lot without a label on the map leaves the marker's text free. Otherwise all four
            // languages have to be the same as the map's, line breaks included.
            if (lot.label.isEmpty()) continue;
            const map::LabelRecord& label = *labels.at(lot.label);
            EXPECT_EQ(langs(e.label), (std::vector<QString>{label.text.ja, label.text.en, label.text.zhHant,
                                                            label.text.zhHans}))
                << at;
        }
    }
}

TEST(DirectoryData, EveryPhotoTheListsNameIsDrawn) {
    // The placeholder is put in at the start, so its picture is required even if no entry uses it.
    // The set also spares a second look at a file that several entries name.
    std::set<QString> files{QStringLiteral("coming_img.jpg")};
    for (const auto& row : directory::providerRows()) {
        // The wines are included here, unlike in the tests that deal with the map.
        for (const Entry& e : category(row.className).entries) files.insert(e.photos.begin(), e.photos.end());
    }
    for (const QString& f : files)
        EXPECT_TRUE(QFile::exists(QStringLiteral(ZELK2_PHOTO_DIR "/") + f)) << f.toStdString();
}

// Every text of every entry fits its field on its card at the field's own type size, in every language.
TEST(DirectoryData, EveryTextFitsItsCardInEveryLanguage) {
    fakes::App a;
    a.store.values = {{QStringLiteral("startCounter"), 3}, {QStringLiteral("MsgBoxLanguage"), 1}};
    a.start();
    auto& hub = *a.root->GuideHub;
    for (const auto& row : directory::providerRows()) {
        const directory::CategoryProvider provider(row, builtIn(), a.root->imageBase());
        for (auto lang : {app::Lang::Japanese, app::Lang::English, app::Lang::TraditionalChinese,
                          app::Lang::SimplifiedChinese}) {
            // The language is set and the records are written in it before a card is built. The
            // build methods are given only the page and an entry's number, so the texts must
            // already stand in the hub's records.
            a.root->setLanguage(lang);
            provider.writeRecords(lang, hub.records);
            // Builds a page of one kind of card and measures its texts. The page's type is left
            // open because each kind has its own card class; all of them must offer the fields
            // read below, or this does not compile.
            auto check = [&](auto page, void (guide::GuideHubMc::*build)(guide::CardList&, int)) {
                for (int n = 1; n <= row.count; ++n) (hub.*build)(*page, n);
                page->addCards();
                a.stage.root().addChild(page);
                // Runs the set-ups that adding the page has left waiting, so that the fields are
                // measured as they stand on a finished card.
                a.stage.runPendingSetUps();
                for (int n = 1; n <= row.count; ++n) {
                    const auto& card = page->list(n);
                    for (const auto* f : {card.Name.get(), card.Comment.get(), card.Address.get(),
                                          card.TelNumber.get(), card.Type.get(), card.capacity1.get(),
                                          card.capacity2.get(), card.Price1.get(), card.Price2.get()}) {
                        // A card leaves null the fields that its kind does not use, so the one
                        // list of fields serves all three kinds.
                        if (!f) continue;
                        EXPECT_TRUE(f->fitsBox())
                            << where(row.className, n).toStdString() << " " << static_cast<int>(lang) << " "
                            << f->name << ": " << f->text().toStdString();
                    }
                }
                // Takes the page off the stage before the next language builds its own, so that
                // pages do not pile up over the whole run.
                a.stage.root().removeChild(*page);
            };
            // The card class and the method that fills it must be chosen together, since each
            // method writes to its own kind of card.
            switch (row.kind) {
                case RecordKind::Entry:
                    check(std::make_shared<fakes::TestList<guide::GuideInfoMc>>(a.web, row.count),
                          &guide::GuideHubMc::makelist);
                    break;
                case RecordKind::History:
                    check(std::make_shared<fakes::TestList<guide::GuideInfo4Mc>>(a.web, row.count),
                          &guide::GuideHubMc::makeHistorylist);
                    break;
                case RecordKind::Wine:
                    check(std::make_shared<fakes::TestList<guide::GuideInfo5Mc>>(a.web, row.count),
                          &guide::GuideHubMc::winelist);
                    break;
            }
        }
    }
}

}  // namespace
