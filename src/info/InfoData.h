#pragma once
// The residents' pages' own content, built into the app: the rubbish areas' district lists, the phone
// book's records, the trial-living houses and the clubs, each in the languages it has. Read once, at
// first use; a file that cannot be read gives empty content and a line in the debug trace.

#include <QString>
#include <array>
#include <vector>

namespace info {

// A text in the four display languages, 1 Japanese, 2 English, 3 Traditional and 4 Simplified Chinese.
struct Texts {
    std::array<QString, 4> byLanguage;
    // The text of `language`; any code outside 1 to 4 reads the Japanese.
    const QString& in(unsigned language) const;
};

struct RubbishArea {
    QString title;
    QString districts;  // short HTML, lines broken by <br>
};
const std::vector<RubbishArea>& rubbishAreas();

struct PhoneRecord {
    QString name, section, address, phone, link;
};
struct PhoneBook {
    Texts title;
    std::array<std::vector<PhoneRecord>, 4> records;  // by language, 28 each
};
const PhoneBook& phoneBook();

struct House {
    QString houseName;  // Japanese, for the map marker
    Texts name, description;
    QString link;
};
struct Houses {
    Texts heading;
    QString phrase;  // the trial-living phrase of the marker labels, Japanese
    std::vector<House> houses;
};
const Houses& houses();

struct Club {
    Texts name, description, address;
    QString phone, photo, web, link;
};
struct Clubs {
    Texts heading;
    std::vector<Club> clubs;
};
const Clubs& clubs();

}  // namespace info
