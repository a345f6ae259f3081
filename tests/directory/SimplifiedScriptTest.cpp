// Every Simplified Chinese text that the program writes from its data, in the directory, the residents'
// pages and the town, is in Simplified characters: OpenCC's Traditional-to-Simplified table changes none
// of them. Three kinds of text are left alone: the town's name, which is 灯谷原 in every script (the table
// would rewrite it); the texts that the product quotes word for word, written in Traditional characters
// for both scripts; and the addresses of the lists whose Chinese address is one text for both scripts.

#include <gtest/gtest.h>
#include <opencc/opencc.h>

#include <set>
#include <string>
#include <vector>

#include "directory/CategoryProvider.h"
#include "directory/Directory.h"
#include "info/InfoData.h"
#include "map/TownData.h"
#include "support/BuiltInTown.h"

namespace {

// Quoted texts: the banks', dental clinics' and rental cycles' titles and the delivery list's apology.
const std::set<QString> kQuoted = {QStringLiteral("銀  行"), QStringLiteral("齒科診所"),
                                   QStringLiteral("出租週期"), QStringLiteral("很抱歉<br>地图上無法显示")};

// The lists whose Chinese address is one text, in Traditional characters.
const std::set<std::string> kSharedChineseAddress = {
    "listBankClass",     "listDrinkClass",  "listBooksClass",       "listCoffeeClass", "listCurryClass",
    "listDeliveryClass", "listDentalClass", "listGirlsSelectClass", "listHosClass"};

struct Text {
    QString where;
    QString text;
};

std::vector<Text> simplifiedTexts() {
    std::vector<Text> out;
    auto add = [&](const QString& where, const QString& text) {
        if (!text.isEmpty() && !kQuoted.count(text)) out.push_back({where, text});
    };
    const auto directory = directory::Directory::load(QStringLiteral(":/directory"));
    for (const auto& row : directory::providerRows()) {
        const directory::Category* c = directory->category(QLatin1String(row.className));
        EXPECT_TRUE(c) << row.className;
        if (!c) continue;
        const QString list = QLatin1String(row.className);
        add(list + QStringLiteral(" title"), c->title.zhHans);
        for (std::size_t i = 0; i < c->entries.size(); ++i) {
            const directory::Entry& e = c->entries[i];
            const QString at = QStringLiteral("%1 entry %2 ").arg(list).arg(i + 1);
            for (const auto& [field, text] : {std::pair{"name", &e.name},
                                              {"description", &e.description},
                                              {"label", &e.label},
                                              {"type", &e.type},
                                              {"capacity1", &e.capacity1},
                                              {"capacity2", &e.capacity2},
                                              {"price1", &e.price1},
                                              {"price2", &e.price2}})
                add(at + QLatin1String(field), text->zhHans);
            if (kSharedChineseAddress.count(row.className)) {
                EXPECT_EQ(e.address.zhHans, e.address.zhHant) << at.toStdString();
            } else if (e.address.zhHans != e.address.ja) {  // a historic site may keep its Japanese address
                add(at + QStringLiteral("address"), e.address.zhHans);
            }
        }
    }
    const unsigned hans = 4;
    const info::PhoneBook& book = info::phoneBook();
    add(QStringLiteral("phone book title"), book.title.in(hans));
    for (std::size_t i = 0; i < book.records[hans - 1].size(); ++i) {
        const info::PhoneRecord& r = book.records[hans - 1][i];
        const QString at = QStringLiteral("phone book record %1 ").arg(i + 1);
        add(at + QStringLiteral("name"), r.name);
        add(at + QStringLiteral("section"), r.section);
        add(at + QStringLiteral("address"), r.address);
    }
    add(QStringLiteral("trial living heading"), info::houses().heading.in(hans));
    for (const info::House& h : info::houses().houses) {
        add(QStringLiteral("trial house ") + h.houseName, h.name.in(hans));
        add(QStringLiteral("trial house ") + h.houseName, h.description.in(hans));
    }
    add(QStringLiteral("clubs heading"), info::clubs().heading.in(hans));
    for (const info::Club& c : info::clubs().clubs) {
        add(QStringLiteral("club"), c.name.in(hans));
        add(QStringLiteral("club"), c.description.in(hans));
        add(QStringLiteral("club"), c.address.in(hans));
    }
    const auto town = fakes::builtInTown();
    EXPECT_TRUE(town);
    if (!town) return out;
    for (const auto* labels : {&town->districtLabels, &town->riverLabels, &town->placeLabels}) {
        for (const map::LabelRecord& l : *labels) add(QStringLiteral("map label ") + l.id, l.text.zhHans);
    }
    for (const auto* clips : {&town->landmarkClips, &town->streetClips, &town->signClips}) {
        for (const map::LabelClipRecord& c : *clips) add(QStringLiteral("map clip ") + c.name, c.text.zhHans);
    }
    for (const map::LandmarkRow& r : town->landmarkTable)
        add(QStringLiteral("read-out landmark ") + r.sensor, r.text.zhHans);
    for (const map::DistrictRow& d : town->districts)
        add(QStringLiteral("read-out district ") + d.sensor, d.zhHans);
    return out;
}

TEST(SimplifiedScript, NoSimplifiedTextHoldsATraditionalCharacter) {
    const opencc::SimpleConverter toSimplified("t2s.json");
    const QString town = QStringLiteral("灯谷原");
    const std::vector<Text> texts = simplifiedTexts();
    EXPECT_GT(texts.size(), 1000u);  // the directory, the pages and the town all took part
    for (const Text& t : texts) {
        const std::string mine = QString(t.text).remove(town).toStdString();
        const std::string simplified = toSimplified.Convert(mine);
        EXPECT_EQ(mine, simplified) << t.where.toStdString();
    }
}

}  // namespace
