// One building, one name in each language: its place label, its landmark clip, the read-out's landmark
// and the name and marker label of every card that stands on it name the same thing. They may be short
// forms of one another ("市役所" of "灯谷原市役所", "高校" of "高等学校", a label that adds the kind of shop
// to the name), so each must be the fullest of them with some characters (English: words) left out; a
// different word for the same building ("市政府" against "市役所") is a fault.

#include <gtest/gtest.h>

#include <QLineF>
#include <QRegularExpression>
#include <algorithm>
#include <map>

#include "directory/CategoryProvider.h"
#include "directory/Directory.h"
#include "map/TownData.h"
#include "support/BuiltInTown.h"

namespace {

// The pieces a name is compared by: words in English, characters in the others; markup and blanks drop.
QStringList pieces(QString name, bool english) {
    name.remove(QRegularExpression(QStringLiteral("</?b>")))
        .replace(QStringLiteral("<br>"), QStringLiteral(" "));
    QStringList out;
    if (english) {
        auto words = QRegularExpression(QStringLiteral("[a-z0-9']+")).globalMatch(name.toLower());
        while (words.hasNext()) out << words.next().captured();
        return out;
    }
    for (const QChar c : name) {
        if (!c.isSpace()) out << QString(c);
    }
    return out;
}

bool leftOutOf(const QStringList& part, const QStringList& whole) {
    auto at = whole.begin();
    for (const QString& p : part) {
        at = std::find(at, whole.end(), p);
        if (at == whole.end()) return false;
        ++at;
    }
    return true;
}

struct Named {
    QString what;
    const app::LangText* card = nullptr;  // a card's text, or
    const map::Texts4* map = nullptr;     // the map's
    QString in(int lang) const {
        if (card) return std::array{card->ja, card->en, card->zhHant, card->zhHans}[lang];
        return std::array{map->ja, map->en, map->zhHant, map->zhHans}[lang];
    }
};

TEST(BuildingNames, EveryBuildingHasOneNameInEveryLanguage) {
    const auto town = fakes::builtInTown();
    ASSERT_TRUE(town);
    const auto directory = directory::Directory::load(QStringLiteral(":/directory"));
    std::map<QString, const map::LabelRecord*> labels;
    for (const auto& l : town->placeLabels) labels[l.id] = &l;
    std::map<QString, const map::LabelClipRecord*> clips;
    for (const auto& c : town->landmarkClips) clips[c.name] = &c;
    std::map<QString, const map::LandmarkRow*> rows;
    for (const auto& r : town->landmarkTable) rows[r.sensor] = &r;
    // The cards on each lot.
    std::map<QString, std::vector<std::pair<QString, const directory::Entry*>>> cards;
    for (const auto& row : directory::providerRows()) {
        const directory::Category* c = directory->category(QLatin1String(row.className));
        ASSERT_TRUE(c) << row.className;
        for (std::size_t i = 0; i < c->entries.size(); ++i) {
            const directory::Entry& e = c->entries[i];
            if (!e.lot.isEmpty())
                cards[e.lot].push_back({QStringLiteral("%1 entry %2").arg(row.className).arg(i + 1), &e});
        }
    }

    int buildings = 0;
    for (const map::LotRecord& lot : town->lots) {
        std::vector<Named> mapNames;
        if (!lot.label.isEmpty())
            mapNames.push_back(
                {QStringLiteral("place label ") + lot.label, nullptr, &labels.at(lot.label)->text});
        if (!lot.clip.isEmpty())
            mapNames.push_back(
                {QStringLiteral("landmark clip ") + lot.clip, nullptr, &clips.at(lot.clip)->text});
        // The landmark sensor that stands on the building.
        for (const map::LandmarkSensorRecord& s : town->landmarkSensors) {
            if (rows.count(s.key) && QLineF(s.x, s.y, lot.x, lot.y).length() < 1)
                mapNames.push_back(
                    {QStringLiteral("read-out landmark ") + s.key, nullptr, &rows.at(s.key)->text});
        }
        if (mapNames.empty()) continue;
        ++buildings;
        // Each card with the map's names; two cards on one building may name two things held there.
        std::vector<std::vector<Named>> groups;
        for (const auto& [where, e] : cards[lot.id])
            groups.push_back(
                {{where + QStringLiteral(" name"), &e->name}, {where + QStringLiteral(" label"), &e->label}});
        if (groups.empty()) groups.emplace_back();
        for (auto& group : groups) {
            group.insert(group.end(), mapNames.begin(), mapNames.end());
            for (int lang = 0; lang < 4; ++lang) {
                std::vector<QStringList> names;
                for (const Named& n : group) names.push_back(pieces(n.in(lang), lang == 1));
                const QStringList& fullest =
                    *std::max_element(names.begin(), names.end(),
                                      [](const auto& a, const auto& b) { return a.size() < b.size(); });
                for (std::size_t i = 0; i < group.size(); ++i) {
                    EXPECT_TRUE(leftOutOf(names[i], fullest))
                        << "lot " << lot.id.toStdString() << " in language " << lang + 1 << ": "
                        << group[i].what.toStdString() << " \"" << group[i].in(lang).toStdString()
                        << "\" against \""
                        << fullest.join(lang == 1 ? QStringLiteral(" ") : QString()).toStdString() << "\"";
                }
            }
        }
    }
    EXPECT_GT(buildings, 190);
}

}  // namespace
