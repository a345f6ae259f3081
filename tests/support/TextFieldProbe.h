#pragma once
// Lets tests see which face a text field laid its text out in, and where its lines end.

#include <QFontInfo>

#include "stage/TextField.h"

namespace stage {

struct TextFieldProbe {
    static QString family(const TextField& f) { return QFontInfo(f.firstRunFont()).family(); }
    static QStringList lines(const TextField& f) { return f.shownLines(); }
};

}  // namespace stage
