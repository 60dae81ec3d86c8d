#pragma once

#include "engine/reflect/Reflect.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace Engine {

class AssetCatalogue;

/// How a font draws on a label: named float properties ("_OutlineWidth" scales the label's own outline: 1 draws it
/// as authored, 0 draws none). Read from a ".material" file under content/fonts (JSON: `{"floats":
/// {"_OutlineWidth": 1}}`). A plain value.
struct FontMaterial {
    FIELDS(FontMaterial, floats)

    static constexpr std::string_view OutlineWidth = "_OutlineWidth";

    std::optional<float> GetFloat(std::string_view property) const;

    /// The catalogue key it was loaded under; empty for the built-in ones.
    std::string name;
    std::map<std::string, float, std::less<>> floats;

    /// The material of a label that names none: its outline as authored, or no outline.
    static std::shared_ptr<const FontMaterial> Outlined();
    static std::shared_ptr<const FontMaterial> Plain();
};

/// A font of the text engine: the families it shapes with, first choice first, as Pango reads them ("M PLUS 1,Noto
/// Sans CJK KR"), and its own material. Read from a ".font" file under content/fonts (JSON: `{"families": "...",
/// "material": {"floats": {"_OutlineWidth": 0}}}`). A label without a font picks families by its language.
struct FontAsset {
    FIELDS(FontAsset, families, material)

    /// The catalogue key it was loaded under.
    std::string name;
    std::string families;
    FontMaterial material;

    /// The font kind ("Font", ".font") and the material kind ("FontMaterial", ".material"), both from the
    /// catalogue's "fonts" folder; once per catalogue.
    static constexpr std::string_view FontLabel = "Font";
    static constexpr std::string_view MaterialLabel = "FontMaterial";
    static constexpr std::string_view Folder = "fonts";
    static void AddFontKinds(AssetCatalogue& catalogue);
};

} // namespace Engine
