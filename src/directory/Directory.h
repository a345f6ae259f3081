#pragma once
// The directory: the title and the entries of every category of the guide in the four languages, as the
// data files built into the program hold them (one file a category). It is read once; a file that is
// broken or short of a language, a field or an entry is reported by name, file and entry, and its list
// then has nothing to write.

#include <QString>
#include <QStringList>
#include <array>
#include <map>
#include <memory>
#include <vector>

#include "app/Language.h"

namespace directory {

// Which record kind a category writes: entries, historic sites and sights, or wines.
enum class RecordKind { Entry, History, Wine };

// One entry of a category, in all four languages where it has language.
struct Entry {
    app::LangText name, description, address, label;
    app::LangText type, capacity1, capacity2, price1, price2;  // wines
    QString phone;                                             // as shown
    QString dial;                                              // "tel:" and the digits
    QStringList photos;
    double markerX = 0, markerY = 0;
    double panX = 0, panY = 0;
    QString lot;  // the building it stands on; empty for a place outside the map, and for wines
};

struct Category {
    RecordKind kind = RecordKind::Entry;
    app::LangText title;
    std::vector<Entry> entries;
};

class Directory {
public:
    // Reads the files of `folder` (the built-in data is ":/directory").
    static std::shared_ptr<const Directory> load(const QString& folder);

    // The category of a data file's provider name ("listCoffeeClass"), or null if its file was missing or
    // broken.
    const Category* category(const QString& provider) const;
    // What was wrong with the files, a line each: "listCoffeeClass.json: entry 3: no name in en".
    const QStringList& problems() const { return problems_; }

private:
    std::map<QString, Category> categories_;
    QStringList problems_;
};

}  // namespace directory
