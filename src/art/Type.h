#pragma once
// Type sizes, in stage units, and the text formats built from them.

#include "art/Palette.h"
#include "stage/TextField.h"

namespace art {

constexpr double kTitleSize = 24;
constexpr double kEntryNameSize = 20;
constexpr double kBodySize = 16;
constexpr double kCaptionSize = 14;
constexpr double kHintSize = 13;

inline stage::TextFormat format(double size, const QColor& colour, stage::Align align = stage::Align::Left,
                                bool bold = false) {
    stage::TextFormat f;
    f.size = size;
    f.color = colour;
    f.align = align;
    f.bold = bold;
    return f;
}

}  // namespace art
