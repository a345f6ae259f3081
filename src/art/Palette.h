#pragma once
// The colours of the look: a calm printed town guide, warm paper and ink, one accent per hub section.

#include <QColor>

namespace art {

inline const QColor kBar{0x22, 0x38, 0x4A};
inline const QColor kOnBar{0xFF, 0xFF, 0xFF};
inline const QColor kPage{0xF4, 0xF0, 0xE6};
inline const QColor kCard{0xFF, 0xFF, 0xFF};
inline const QColor kHairline{0xDD, 0xD6, 0xC6};
inline const QColor kText{0x22, 0x28, 0x2E};
inline const QColor kSecondaryText{0x5C, 0x66, 0x70};
inline const QColor kLantern{0xF2, 0xA3, 0x3A};

// Section accents of the hub, top to bottom.
inline const QColor kEvents{0x8A, 0x4F, 0xA3};
inline const QColor kLanguageSection{0x3F, 0x6E, 0x8C};
inline const QColor kEat{0xC8, 0x50, 0x2E};
inline const QColor kStay{0x2F, 0x6D, 0xB0};
inline const QColor kPlay{0x2E, 0x8B, 0x6A};
inline const QColor kLiving{0x4E, 0x64, 0x72};
inline const QColor kEnquiries{0x7A, 0x6A, 0x55};

// The map's ground and blocks, for drawings that stand for the map.
inline const QColor kMapGround{0xF2, 0xEF, 0xE6};
inline const QColor kMapBlock{0xE9, 0xE3, 0xD4};

// Corner radius and margin of cards and boxes, in stage units.
constexpr double kRadius = 10;
constexpr double kMargin = 12;

}  // namespace art
