#pragma once
// Which regional shapes Han characters take: one character has different Japanese, Traditional
// Chinese and Simplified Chinese forms, so a text is drawn with the face of its language.

namespace stage {
enum class HanShapes { Japanese, TraditionalChinese, SimplifiedChinese };
}
