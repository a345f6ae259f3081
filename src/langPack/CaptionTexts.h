#pragma once
// The hub's fixed texts in the four languages: its eight headings and the captions of its buttons. The
// caption packs and the switch packs write them; three Japanese texts differ between the two kinds.

#include <QString>
#include <vector>

#include "app/Language.h"

namespace langPack {

enum class PackKind { Caption, Switch };

struct HubText {
    const char* target;  // "GuideTB01" ... "GuideTB08", or a button's name
    QString text;
};

// Every hub text of one language, as the pack of that kind writes it.
std::vector<HubText> hubTexts(app::Lang lang, PackKind kind);

}  // namespace langPack
