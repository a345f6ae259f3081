/*
 * Holds the table from which the hub's button grid is made and gives each section its colour. The
 * table is built on the first call and handed out by reference for the rest of the run, so callers
 * may keep the reference. sectionColour is shared with the title bars of the list screens, which
 * keeps a screen in the colour of the hub section it belongs to.
 */
#include "guide/HubButtons.h"

#include "art/Palette.h"

namespace guide {

// The names are keys matched letter by letter: GuideHubMc binds its handlers and finds its pages
// by them. A name changed here has to change in the clickOf calls and the page table as well, or
// the two no longer meet.
const std::vector<HubButtonRow>& hubButtonRows() {
    using S = HubSection;
    using H = stage::HanShapes;
    // Columns stand 119 apart from 62, so the fourth is at 62 + 3 * 119 = 419, and each grid row
    // keeps to one section. The fields after the icon are positional: Rental spells out glyph as
    // false only to reach iconClip, and the Han language rows spell out iconClip as true to reach
    // shapes. to_English_btn stops at glyph, so its shapes follow the language shown.
    static const std::vector<HubButtonRow> rows{
        {"eventWeb_view_btn", "EventCalendar", 1, 62, S::Events, "event"},
        {"WifiArea_view_btn", "Timeline_90", 1, 181, S::Events, "wifi"},
        {"Tourism_view_btn", "Timeline_90", 1, 300, S::Events, "photo_camera"},
        {"History_view_btn", "History", 1, 419, S::Events, "account_balance"},
        {"Wine_view_btn", "Wine", 2, 62, S::Events, "wine_bar"},
        {"eventFlyer_view_btn", "EventFlyer", 2, 181, S::Events, "campaign"},
        {"circle_view_btn", "Timeline_90", 2, 300, S::Events, "groups"},
        {"to_English_btn", "ToEnglish", 3, 62, S::Language, "A", true},
        {"to_Japanese_btn", "ToJapanese", 3, 181, S::Language, "あ", true, true, H::Japanese},
        {"to_Taiwan_btn", "ToChinese", 3, 300, S::Language, "繁", true, true, H::TraditionalChinese},
        {"to_Chainese_btn", "ToSimpleChinese", 3, 419, S::Language, "简", true, true, H::SimplifiedChinese},
        {"to_Thai_btn", "Timeline_90", 4, 62, S::Language, "translate"},
        {"eat_view_btn", "Restaurant", 5, 62, S::Eat, "restaurant"},
        {"curry_view_btn", "Curry", 5, 181, S::Eat, "rice_bowl"},
        {"Tavern_veiw_btn", "Tavern", 5, 300, S::Eat, "sports_bar"},
        {"bar_view_btn", "Bar", 5, 419, S::Eat, "local_bar"},
        {"GirlsSelect_view_btn", "GirlsSelect", 6, 62, S::Eat, "favorite"},
        {"IceCrearm_view_btn", "IceCrearm", 6, 181, S::Eat, "icecream"},
        {"Noodle_view_btn", "Noodle", 6, 300, S::Eat, "ramen_dining"},
        {"Coffee_view_btn", "Coffee", 6, 419, S::Eat, "local_cafe"},
        {"Pizza_view_btn", "Pizza", 7, 62, S::Eat, "delivery_dining"},
        {"Sushi_view_btn", "Timeline_90", 7, 181, S::Eat, "set_meal"},
        {"hotel_view_btn", "Hotel", 8, 62, S::Stay, "hotel"},
        {"Pension_view_btn", "Pension", 8, 181, S::Stay, "cottage"},
        {"Rental_view_btn", "Rental", 9, 62, S::Play, "pedal_bike", false, false},
        {"Activity_view_btn", "Activity", 9, 181, S::Play, "attractions"},
        {"spa_view_btn", "Spa", 9, 300, S::Play, "hot_tub"},
        {"Public_view_btn", "Public", 10, 62, S::Living, "location_city"},
        {"Hospital_view_btn", "Hospital", 10, 181, S::Living, "local_hospital"},
        {"Dental_view_btn", "Dental", 10, 300, S::Living, "medical_services"},
        {"taxi_view_btn", "Taxi", 10, 419, S::Living, "local_taxi"},
        {"Bank_veiw_btn", "Bank", 11, 62, S::Living, "savings"},
        {"shelter_view_btn", "Shelter", 11, 181, S::Living, "night_shelter"},
        {"Books_view_btn", "Books", 11, 300, S::Living, "menu_book", false, false},
        {"Navi_btn", "Navi", 11, 419, S::Living, "my_location"},
        {"kouhou_view_btn", "Kouhou", 12, 62, S::Living, "newspaper"},
        {"trush_view_btn", "Trush", 12, 181, S::Living, "delete"},
        {"phoneBook_view_btn", "Timeline_90", 12, 300, S::Living, "contact_phone"},
        {"ijyu_view_btn", "Timeline_90", 12, 419, S::Living, "house"},
        {"FaceBook_Link_btn", "FaceBook", 13, 62, S::Enquiries, "thumb_up"},
        {"MailTo_btn", "MailTo", 13, 181, S::Enquiries, "mail"},
        {"Twitter_btn", "Timeline_90", 13, 300, S::Enquiries, "chat"},
        {"Evaluation_Link_btn", "Timeline_90", 13, 419, S::Enquiries, "star"},
    };
    return rows;
}

QColor sectionColour(HubSection s) {
    switch (s) {
        case HubSection::Events:
            return art::kEvents;
        case HubSection::Language:
            return art::kLanguageSection;
        case HubSection::Eat:
            return art::kEat;
        case HubSection::Stay:
            return art::kStay;
        case HubSection::Play:
            return art::kPlay;
        case HubSection::Living:
            return art::kLiving;
        case HubSection::Enquiries:
            return art::kEnquiries;
    }
    // Reached only by a value outside the enum. The switch has no default, so a compiler can warn
    // when a new section lacks a case.
    return art::kEnquiries;
}

}  // namespace guide
