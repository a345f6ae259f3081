#pragma once
// Lets tests see which face a text field laid its text out in.

#include <QFontInfo>

#include "stage/TextField.h"

namespace stage {

struct TextFieldProbe {
    static QString family(const TextField& f) { return QFontInfo(f.firstRunFont()).family(); }
};

}  // namespace stage
