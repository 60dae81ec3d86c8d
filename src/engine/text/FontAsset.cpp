/*
 * Loads fonts and font materials from JSON files and supplies the two built-in materials.
 * AddFontKinds registers both kinds with the catalogue, each with ReadAsset as its loader.
 * ReadAsset reads the file on a worker, then parses the text and names the asset after its key.
 */
#include "engine/text/FontAsset.h"

#include "engine/assets/AssetCatalogue.h"
#include "engine/base/Worker.h"
#include "engine/device/AtomicFile.h"
#include "engine/reflect/Json.h"

#include <stdexcept>

namespace Engine {

namespace {

template <typename T> Task<std::shared_ptr<const T>> ReadAsset(AssetLocation location)
{
    // A file that can't be read gives the parse an empty text.
    std::string text
        = co_await RunOnWorker([file = location.file] { return AtomicFile::ReadText(file).value_or(std::string()); });
    auto asset = std::make_shared<T>(Json::Read<T>(text));
    // Set after the parse, as FIELDS does not list the name.
    asset->name = location.key;
    co_return asset;
}

} // namespace

std::optional<float> FontMaterial::GetFloat(std::string_view property) const
{
    const auto found = floats.find(property);
    return found == floats.end() ? std::nullopt : std::optional<float>(found->second);
}

std::shared_ptr<const FontMaterial> FontMaterial::Outlined()
{
    static const auto material
        = std::make_shared<const FontMaterial>(FontMaterial { "", { { std::string(OutlineWidth), 1.0f } } });
    return material;
}

std::shared_ptr<const FontMaterial> FontMaterial::Plain()
{
    static const auto material
        = std::make_shared<const FontMaterial>(FontMaterial { "", { { std::string(OutlineWidth), 0.0f } } });
    return material;
}

void FontAsset::AddFontKinds(AssetCatalogue& catalogue)
{
    // A kind that is already there is kept, so a repeated call adds nothing.
    if (!catalogue.HasKind<FontAsset>(FontLabel))
        catalogue.AddKind<FontAsset>(std::string(FontLabel), std::string(Folder), { ".font" }, &ReadAsset<FontAsset>);
    if (!catalogue.HasKind<FontMaterial>(MaterialLabel))
        catalogue.AddKind<FontMaterial>(
            std::string(MaterialLabel), std::string(Folder), { ".material" }, &ReadAsset<FontMaterial>);
}

} // namespace Engine
