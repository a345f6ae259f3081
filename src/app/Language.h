#pragma once
// The display language and the choice of a text by it. Codes 1 to 4 are the languages; 0 means that no
// language has been applied yet. The stored choice is kept as a plain number, since a store may hold
// any value: langFromCode says whether it names one of the four.

#include <QString>
#include <optional>

namespace app {

enum class Lang : int { None = 0, Japanese = 1, English = 2, TraditionalChinese = 3, SimplifiedChinese = 4 };

inline std::optional<Lang> langFromCode(unsigned code) {
    if (code >= 1 && code <= 4) return static_cast<Lang>(code);
    return std::nullopt;
}

inline unsigned codeOf(Lang l) {
    return static_cast<unsigned>(l);
}

// One text in the four languages, with the text shown for any other code (most screens fall back to
// their Japanese text; a few have a text of their own for that case).
struct LangText {
    QString ja;
    QString en;
    QString zhHant;
    QString zhHans;
    std::optional<QString> other;

    const QString& pick(Lang l) const {
        switch (l) {
            case Lang::Japanese:
                return ja;
            case Lang::English:
                return en;
            case Lang::TraditionalChinese:
                return zhHant;
            case Lang::SimplifiedChinese:
                return zhHans;
            case Lang::None:
                break;
        }
        return other ? *other : ja;
    }
};

}  // namespace app
