/*
 * Empties the hub's record store and spells field keys; history entries 6 to 12 keep their values
 * through a clear.
 */
#include "guide/RecordStore.h"

namespace guide {

void RecordStore::clear() {
    entries_.fill(EntryRecord{});
    for (int n = 1; n <= kHistoryDeclared; ++n) h(n) = HistoryRecord{};
    wines_.fill(WineRecord{});
}

QString RecordStore::key(char kind, int entry, int field) {
    return QStringLiteral("%1%2%3").arg(QLatin1Char(kind)).arg(entry).arg(field, 2, 10, QLatin1Char('0'));
}

}  // namespace guide
