#pragma once
// The hub's store of list records, which a category's provider fills when its list opens and the hub's
// list builders read. One record of each kind per entry number; a value stays until a later writer
// writes the same field, so entries above the open list's count keep what an earlier list left there.
// The key of a field is the kind letter, the entry number and the two-digit field number (a1001 is
// field 01 of entry 10 of kind a).

#include <QString>
#include <array>

namespace guide {

// Kind a: the entries of the category lists.
struct EntryRecord {
    QString name;         // 01
    QString description;  // 02
    QString address;      // 03
    QString phone;        // 04, as shown
    QString photo1;       // 05
    QString dialLink;     // 06, "tel:" and the digits
    double markerX = 0;   // 07, map coordinates
    double markerY = 0;   // 08
    QString markerLabel;  // 09
    double panX = 0;      // 10, the pan position the map jumps to
    double panY = 0;      // 11
    QString photo2;       // 12
};

// Kind h: historic sites and sights.
struct HistoryRecord {
    QString name;         // 01
    QString description;  // 02
    QString address;      // 03
    QString photo1;       // 04
    QString photo2;       // 05
    QString photo3;       // 06
    double markerX = 0;   // 07
    double markerY = 0;   // 08
    QString markerLabel;  // 09
    double panX = 0;      // 10
    double panY = 0;      // 11
};

// Kind w: the local wines.
struct WineRecord {
    QString name;       // 01
    QString comment;    // 02
    QString type;       // 03
    QString capacity1;  // 04
    QString capacity2;  // 05
    QString price1;     // 06
    QString price2;     // 07
    QString photo1;     // 08
    QString photo2;     // 09
};

class RecordStore {
public:
    static constexpr int kEntries = 28;
    static constexpr int kHistoryDeclared = 5;
    static constexpr int kHistoryInUse = 12;
    static constexpr int kWines = 13;

    // Entry numbers count from 1, as the keys do.
    EntryRecord& a(int n) { return entries_.at(static_cast<std::size_t>(n - 1)); }
    HistoryRecord& h(int n) { return history_.at(static_cast<std::size_t>(n - 1)); }
    WineRecord& w(int n) { return wines_.at(static_cast<std::size_t>(n - 1)); }
    const EntryRecord& a(int n) const { return entries_.at(static_cast<std::size_t>(n - 1)); }
    const HistoryRecord& h(int n) const { return history_.at(static_cast<std::size_t>(n - 1)); }
    const WineRecord& w(int n) const { return wines_.at(static_cast<std::size_t>(n - 1)); }

    // Every declared field to "" or 0: all of kinds a and w, and entries 1 to 5 of kind h.
    void clear();

    // The key of a field, such as key('a', 10, 1) == "a1001".
    static QString key(char kind, int entry, int field);

private:
    std::array<EntryRecord, kEntries> entries_;
    std::array<HistoryRecord, kHistoryInUse> history_;
    std::array<WineRecord, kWines> wines_;
};

}  // namespace guide
