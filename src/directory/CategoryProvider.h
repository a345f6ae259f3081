#pragma once
// The category providers: one per category of the guide, each with one operation that writes the
// category's title into a list's title field and its entries, in the language asked for, into the hub's
// record store. They are one class over the rows of a table; a row carries the names a list knows its
// provider by (listCoffeeClass with its CoffeeList) and the entry count its list builds cards for.

#include <QString>
#include <QUrl>
#include <array>
#include <memory>

#include "directory/Directory.h"

namespace stage {
class TextField;
}
namespace guide {
class GuideHubMc;
class RecordStore;
}  // namespace guide

namespace directory {

struct ProviderRow {
    const char* className;  // and the name of its data file
    const char* operation;
    RecordKind kind;
    int count;  // N: entries 1 to N are written
};

// The 25 categories, in the order of the hub's sections.
const std::array<ProviderRow, 25>& providerRows();
const ProviderRow* providerRow(const QString& className);

class CategoryProvider {
public:
    // `imageBase` is the address that every photo's file name is appended to.
    CategoryProvider(const ProviderRow& row, std::shared_ptr<const Directory> data, const QUrl& imageBase);

    const ProviderRow& row() const { return row_; }

    // The one operation (CoffeeList, BankList, ... by the row). With language 1 to 4 it sets the title
    // field's HTML text to the category's title, then writes every field of entries 1 to N in field order;
    // with any other language it writes nothing.
    void list(int language, guide::GuideHubMc& hub, stage::TextField& titleField) const;

    void writeRecords(app::Lang lang, guide::RecordStore& store) const;

private:
    QString photo(const QString& file) const;

    const ProviderRow& row_;
    std::shared_ptr<const Directory> data_;
    QString imageBase_;
};

}  // namespace directory
