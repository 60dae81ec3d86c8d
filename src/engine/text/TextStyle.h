#pragma once

#include "engine/base/Color.h"
#include "engine/reflect/Reflect.h"

#include <cstdint>
#include <optional>
#include <string>

namespace Engine {

/// The two faces of M PLUS 1 the game draws with: Black for titles, buttons and numbers, Medium for sentences.
enum class FontWeight { Medium, Black };
ENUM_NAMES(FontWeight, Medium, Black)

/// Where lines sit across the box, and where the block of lines sits down it.
enum class TextAlign { Left, Center, Right };
ENUM_NAMES(TextAlign, Left, Center, Right)
enum class TextVerticalAlign { Top, Middle, Bottom };
ENUM_NAMES(TextVerticalAlign, Top, Middle, Bottom)

/// How a label's characters look. Sizes and widths are in layout units (the reference resolution's pixels).
/// `Language` is a language code ("ko", "en", "ja", "zh-CN", "zh-TW", "vi", "th", "id",
/// "de-DE", "fr", "es", "pt"); it picks the fallback fonts and the glyph forms of shared Han characters.
/// A plain value, safe to copy and compare.
struct TextStyle {
    FontWeight Weight = FontWeight::Medium;
    float Size = 36;
    Engine::Color Color = Plum();
    Engine::Color OutlineColor = Plum();
    float OutlineWidth = 0;
    /// When set, the text blends from `Color` at its top to this colour at its bottom. Spans with their own
    /// `<color>` keep that colour.
    std::optional<Engine::Color> GradientBottom;

    /// The dark plum of outlines and of text on cream, #241b3a.
    static Engine::Color Plum() { return Engine::Color::FromPacked(0x241b3aff); }
    std::string Language = "en";
    /// The families to shape with, first choice first ("M PLUS 1,Noto Sans CJK KR"); empty picks them by language.
    std::string Families;

    /// White on a plum outline, in the Black face: titles, buttons and numbers.
    static TextStyle Outlined(float size)
    {
        TextStyle style;
        style.Weight = FontWeight::Black;
        style.Size = size;
        style.Color = Engine::Color::White();
        style.OutlineWidth = size * 0.12f < 3 ? 3 : size * 0.12f;
        return style;
    }

    /// Dark plum without outline, in the Medium face: sentences on cream.
    static TextStyle OnCream(float size)
    {
        TextStyle style;
        style.Size = size;
        return style;
    }

    bool operator==(const TextStyle&) const = default;
};

/// Everything that decides what a label shows. Equal settings give the same picture, which is what the text
/// cache keys on.
struct TextSettings {
    std::string Text;
    TextStyle Style;
    /// Off for text typed by players: their markup is shown as typed.
    bool RichText = true;
    /// The box. A width of 0 puts each paragraph on one line; a height of 0 leaves the height open.
    float Width = 0;
    float Height = 0;
    bool Wrap = true;
    /// Shrinks the whole text (tagged sizes too) until it fits the box, preferring sizes from `MinSize` up to the
    /// style's size, and going below `MinSize` only when nothing else fits: text never clips or overlaps.
    bool ShrinkToFit = false;
    float MinSize = 0;
    TextAlign Align = TextAlign::Left;
    TextVerticalAlign VerticalAlign = TextVerticalAlign::Top;
    /// Typewriter reveal: only the first N characters (grapheme clusters, line breaks not counted) are drawn;
    /// the layout does not move. Negative shows all.
    int MaxVisibleCharacters = -1;

    bool operator==(const TextSettings&) const = default;
};

} // namespace Engine
