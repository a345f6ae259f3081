/*
 * Copies one category out of the directory into the hub's record store, in a single language. A
 * static table pairs each provider's class name with a record kind and a count, and that name is
 * also the key under which the directory holds the category. The list operation checks the
 * language, sets the title and hands over to writeRecords, which can also be called alone to
 * refill the records without touching the title. A call overwrites whatever an earlier one left in
 * the same numbered records.
 */
#include "directory/CategoryProvider.h"

#include "guide/GuideHubMc.h"
#include "guide/RecordStore.h"
#include "stage/TextField.h"

namespace directory {

namespace {
using K = RecordKind;
}

const std::array<ProviderRow, 25>& providerRows() {
    // Built on the first call and kept for the program's life, so references and pointers into it
    // stay valid; a provider keeps such a reference in row_.
    static const std::array<ProviderRow, 25> rows{{
        {"listHistoryClass", "HistoryList", K::History, 5},
        {"listTourismClass", "TourismList", K::History, 12},
        {"listRestaurantClass", "RestaurantList", K::Entry, 20},
        {"listCurryClass", "CurryList", K::Entry, 14},
        {"listTavernClass", "TavernList", K::Entry, 18},
        {"listDrinkClass", "DrinkList", K::Entry, 22},
        {"listGirlsSelectClass", "GirlsSelectList", K::Entry, 7},
        {"listIceCrearmClass", "IceCrearmList", K::Entry, 4},
        {"listNoodleClass", "NoodleList", K::Entry, 10},
        {"listCoffeeClass", "CoffeeList", K::Entry, 5},
        {"listDeliveryClass", "DeliveryList", K::Entry, 5},
        {"listSushiClass", "SushiList", K::Entry, 5},
        {"listWineClass", "WineList", K::Wine, 13},
        {"listHotelClass", "HotelList", K::Entry, 7},
        {"listPensionClass", "PensionList", K::Entry, 6},
        {"listRentalClass", "RentalList", K::Entry, 2},
        {"listActivityClass", "ActivityList", K::Entry, 4},
        {"listSpaClass", "SpaList", K::Entry, 7},
        {"listPublicClass", "PublicList", K::Entry, 10},
        {"listHosClass", "HosList", K::Entry, 6},
        {"listDentalClass", "DentalList", K::Entry, 7},
        {"listTaxiClass", "TaxiList", K::Entry, 2},
        {"listBankClass", "BankList", K::Entry, 5},
        {"listShelterClass", "ShelterList", K::Entry, 12},
        {"listBooksClass", "BooksList", K::Entry, 2},
    }};
    return rows;
}

// Compares the exact name, case included, and gives null for a name that is not in the table.
const ProviderRow* providerRow(const QString& className) {
    for (const ProviderRow& r : providerRows()) {
        if (className == QLatin1String(r.className)) return &r;
    }
    return nullptr;
}

CategoryProvider::CategoryProvider(const ProviderRow& row, std::shared_ptr<const Directory> data,
                                   const QUrl& imageBase)
    : row_(row), data_(std::move(data)), imageBase_(imageBase.toString()) {}

QString CategoryProvider::photo(const QString& file) const {
    // Plain joining with nothing put between, so the base has to bring its own closing slash.
    return imageBase_ + file;
}

void CategoryProvider::list(int language, guide::GuideHubMc& hub, stage::TextField& titleField) const {
    // A negative code becomes 0, which is outside the valid 1 to 4, instead of wrapping round to a
    // large unsigned number.
    const auto lang = app::langFromCode(language < 0 ? 0U : static_cast<unsigned>(language));
    if (!lang) return;
    const Category* c = data_ ? data_->category(QLatin1String(row_.className)) : nullptr;
    // Leaving before the title is set keeps title and records in step: without data, both stay as
    // they were.
    if (!c) return;
    titleField.setHtmlText(c->title.pick(*lang));
    writeRecords(*lang, hub.records);
}

void CategoryProvider::writeRecords(app::Lang lang, guide::RecordStore& store) const {
    const Category* c = data_ ? data_->category(QLatin1String(row_.className)) : nullptr;
    if (!c) return;
    // The smaller number bounds the loop. With a count of 5 and 3 entries in the file, records 1
    // to 3 are written and 4 and 5 keep what they held; entries beyond the count are ignored.
    const int n = std::min<int>(row_.count, static_cast<int>(c->entries.size()));
    for (int i = 1; i <= n; ++i) {
        const Entry& e = c->entries[static_cast<std::size_t>(i - 1)];
        // The row's kind decides here, not the kind read from the data file, so the table and the
        // file have to agree.
        switch (row_.kind) {
            case K::Entry: {
                guide::EntryRecord& r = store.a(i);
                r.name = e.name.pick(lang);
                r.description = e.description.pick(lang);
                r.address = e.address.pick(lang);
                r.phone = e.phone;
                // value() gives an empty name where the photo list is too short, while an index
                // would run out of range; the address is then the base alone.
                r.photo1 = photo(e.photos.value(0));
                r.dialLink = e.dial;
                r.markerX = e.markerX;
                r.markerY = e.markerY;
                r.markerLabel = e.label.pick(lang);
                r.panX = e.panX;
                r.panY = e.panY;
                r.photo2 = photo(e.photos.value(1));
                break;
            }
            case K::History: {
                guide::HistoryRecord& r = store.h(i);
                r.name = e.name.pick(lang);
                r.description = e.description.pick(lang);
                r.address = e.address.pick(lang);
                r.photo1 = photo(e.photos.value(0));
                r.photo2 = photo(e.photos.value(1));
                r.photo3 = photo(e.photos.value(2));
                r.markerX = e.markerX;
                r.markerY = e.markerY;
                r.markerLabel = e.label.pick(lang);
                r.panX = e.panX;
                r.panY = e.panY;
                break;
            }
            case K::Wine: {
                guide::WineRecord& r = store.w(i);
                r.name = e.name.pick(lang);
                r.comment = e.description.pick(lang);
                r.type = e.type.pick(lang);
                r.capacity1 = e.capacity1.pick(lang);
                r.capacity2 = e.capacity2.pick(lang);
                r.price1 = e.price1.pick(lang);
                r.price2 = e.price2.pick(lang);
                r.photo1 = photo(e.photos.value(0));
                r.photo2 = photo(e.photos.value(1));
                break;
            }
        }
    }
}

}  // namespace directory
