// The town as the residents' pages and the printed matter state it: the rubbish index names the town's
// districts and the calendars name the index's; every date on a flyer, a calendar or in the newsletter is
// the weekday it says; every number printed is the one the phone book or the directory gives whoever it
// is printed beside. (The newsletter as typeset is checked by newsletter_layer.py beside this file.)

#include <gtest/gtest.h>

#include <QDate>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <map>
#include <set>

#include "directory/CategoryProvider.h"
#include "directory/Directory.h"
#include "info/InfoData.h"
#include "support/BuiltInTown.h"

namespace {

QString readAll(const QString& path) {
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << path.toStdString();
    return QString::fromUtf8(f.readAll());
}

// The names of an index entry's district list: its lines split at their separators, notes in brackets
// dropped.
std::vector<QString> districtNames(QString list) {
    list.remove(QRegularExpression(QStringLiteral("（[^）]*）")));
    std::vector<QString> out;
    for (const QString& n : list.split(QRegularExpression(QStringLiteral("<br>|・|、")), Qt::SkipEmptyParts))
        out.push_back(n.trimmed());
    return out;
}

std::set<QString> townDistricts() {
    std::set<QString> out;
    for (const auto& d : fakes::builtInTown()->districts) out.insert(d.ja.trimmed());
    return out;
}

// A settlement beyond the map's edge: the index names it by its kind.
bool outlying(const QString& name) {
    return name.endsWith(QStringLiteral("集落")) || name.endsWith(QStringLiteral("地区"));
}

QString bareOutlying(QString name) {
    return name.chopped(2);
}

// Every entry of the directory's lists.
std::vector<directory::Entry> directoryEntries() {
    static const auto data = directory::Directory::load(QStringLiteral(":/directory"));
    std::vector<directory::Entry> out;
    for (const auto& row : directory::providerRows())
        if (const auto* c = data->category(QLatin1String(row.className)))
            out.insert(out.end(), c->entries.begin(), c->entries.end());
    return out;
}

// The texts of the printed matter, each file as one text with its markup gone.
std::map<QString, QString> printedTexts() {
    std::map<QString, QString> out;
    const QRegularExpression tags(QStringLiteral("<[^>]*>"));
    const auto add = [&](const QString& dir, const QStringList& filters) {
        for (const QString& f : QDir(dir).entryList(filters, QDir::Files, QDir::Name))
            out[f] = readAll(QDir(dir).filePath(f)).remove(tags);
    };
    add(QStringLiteral(ZELK2_POSTER_SOURCE), {QStringLiteral("*.svg")});
    add(QStringLiteral(ZELK2_NEWSLETTER_SOURCE "/text"), {QStringLiteral("*.html")});
    return out;
}

TEST(TownFacts, TheRubbishIndexNamesEachOfTheTownsDistrictsInOneAreaAndEveryAddressIsInAnArea) {
    const std::set<QString> town = townDistricts();
    std::map<QString, int> areaOf;
    std::set<QString> beyond;
    const auto& areas = info::rubbishAreas();
    ASSERT_EQ(areas.size(), 3u);
    for (std::size_t a = 0; a < areas.size(); ++a) {
        for (const QString& n : districtNames(areas[a].districts)) {
            SCOPED_TRACE(n.toStdString());
            EXPECT_TRUE(town.count(n) || outlying(n)) << "neither a district of the town nor a settlement";
            EXPECT_FALSE(areaOf.count(n)) << "in two areas";
            areaOf[n] = static_cast<int>(a);
            if (!town.count(n)) beyond.insert(bareOutlying(n));
        }
    }
    for (const QString& d : town) EXPECT_TRUE(areaOf.count(d)) << d.toStdString() << " is in no area";

    // Every address of the directory and the phone book lies in a district of the town or in one of the
    // settlements the index names, so its residents know their collection days.
    std::vector<std::pair<QString, QString>> addresses;
    for (const auto& e : directoryEntries())
        if (!e.address.ja.isEmpty()) addresses.emplace_back(e.name.ja, e.address.ja);
    for (const auto& r : info::phoneBook().records[0]) addresses.emplace_back(r.name, r.address);
    const QString city = QStringLiteral("灯谷原市");
    for (const auto& [name, address] : addresses) {
        if (!address.startsWith(city)) continue;
        const QString rest = address.mid(city.size());
        const bool known =
            std::any_of(town.begin(), town.end(), [&](const QString& d) { return rest.startsWith(d); }) ||
            std::any_of(beyond.begin(), beyond.end(), [&](const QString& s) { return rest.startsWith(s); });
        EXPECT_TRUE(known) << name.toStdString() << ": " << address.toStdString();
    }
}

TEST(PrintedMatter, EachCalendarNamesTheDistrictsOfItsAreaInTheIndex) {
    const auto& areas = info::rubbishAreas();
    const char* files[] = {"gomi_a.svg", "gomi_b.svg", "gomi_c.svg"};
    const QRegularExpression line(QStringLiteral("<text class=\"districts\"[^>]*>([^<]*)</text>"));
    for (std::size_t a = 0; a < areas.size(); ++a) {
        SCOPED_TRACE(files[a]);
        const QString svg = readAll(QStringLiteral(ZELK2_POSTER_SOURCE "/") + QLatin1String(files[a]));
        QString printed;
        for (const auto& m : line.globalMatch(svg)) printed += m.captured(1) + QStringLiteral("<br>");
        EXPECT_EQ(districtNames(printed), districtNames(areas[a].districts));
        EXPECT_TRUE(svg.contains(areas[a].title)) << areas[a].title.toStdString();
    }
}

TEST(PrintedMatter, EveryDateIsTheWeekdayItSays) {
    const QString weekdays = QStringLiteral("月火水木金土日");
    constexpr int kYear = 2027;  // the year of every flyer, calendar and issue
    // A day and its weekday, 8月14日（土）, in the month written last before it: ・15日（日）.
    const QRegularExpression date(QStringLiteral("(\\d{1,2})日\\s*[（(]([月火水木金土日])[）)]"));
    const QRegularExpression month(QStringLiteral("(\\d{1,2})月(?=\\s*\\d)"));
    int checked = 0;
    for (const auto& [file, text] : printedTexts()) {
        for (const auto& m : date.globalMatch(text)) {
            SCOPED_TRACE(file.toStdString() + ": " + m.captured(0).toStdString());
            int inMonth = 0;
            for (const auto& mm : month.globalMatch(text.left(m.capturedEnd())))
                inMonth = mm.captured(1).toInt();
            ASSERT_NE(inMonth, 0) << "a day of no month";
            const QDate d(kYear, inMonth, m.captured(1).toInt());
            EXPECT_EQ(weekdays.at(d.dayOfWeek() - 1), m.captured(2).at(0)) << inMonth << "月";
            ++checked;
        }
    }
    // The newsletter's calendar of the month gives the day and its weekday in two cells.
    const QString calendar = readAll(QStringLiteral(ZELK2_NEWSLETTER_SOURCE "/text/p4_calendar.html"));
    const QRegularExpression row(QStringLiteral("<tr><td>(\\d+)</td><td[^>]*>([月火水木金土日])</td>"));
    for (const auto& m : row.globalMatch(calendar)) {
        const QDate d(kYear, 1, m.captured(1).toInt());
        EXPECT_EQ(weekdays.at(d.dayOfWeek() - 1), m.captured(2).at(0))
            << "1月" << m.captured(1).toStdString();
        ++checked;
    }
    EXPECT_GT(checked, 30);
}

TEST(PrintedMatter, EveryNumberPrintedIsTheOneTheDataGivesWhomItIsPrintedFor) {
    // Each number of the phone book and the directory, with the names it is known by.
    std::map<QString, std::set<QString>> holders;
    const QRegularExpression note(QStringLiteral("（[^）]*）"));
    const auto known = [&](QString phone, const QString& name) {
        phone.remove(QStringLiteral("Tel")).remove(u' ');
        if (phone.isEmpty()) return;
        holders[phone].insert(name);
        holders[phone].insert(QString(name).remove(QStringLiteral("灯谷原")));
    };
    for (const auto& r : info::phoneBook().records[0]) {
        known(r.phone, r.name);
        if (!r.section.isEmpty()) known(r.phone, QString(r.section).remove(note));
    }
    for (const auto& e : directoryEntries()) known(e.phone, e.name.ja);

    const QRegularExpression number(QStringLiteral("0\\d{3}-\\d{2}-\\d{4}"));
    for (const auto& [file, text] : printedTexts()) {
        for (const auto& m : number.globalMatch(text)) {
            SCOPED_TRACE(file.toStdString() + ": " + m.captured(0).toStdString());
            const auto h = holders.find(m.captured(0));
            ASSERT_NE(h, holders.end()) << "a number that neither the phone book nor the directory gives";
            EXPECT_TRUE(std::any_of(h->second.begin(), h->second.end(), [&](const QString& name) {
                return text.contains(name);
            })) << "printed for none of its holders";
        }
    }
}

}  // namespace
