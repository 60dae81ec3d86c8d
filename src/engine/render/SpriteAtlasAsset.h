#pragma once

#include "engine/reflect/Reflect.h"
#include "engine/render/SpriteFrame.h"

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class AssetCatalogue;

/// A packing list of sprites: the folders of the sprite root whose sprites (recursively) one atlas holds, read from
/// a ".atlas" file under content/sprites/atlases (JSON: `{"folders": ["icons", "frames"]}`; "." holds the sprites
/// at the root itself). Its sprite names are the sprites' keys. The frames come from the current `SpriteAtlas`,
/// which rasterises them on first use, so an atlas costs nothing until a sprite of it is drawn; without a current
/// `SpriteAtlas` (no window) it hands out frames that only name their sprite, without a texture. Main thread only.
class SpriteAtlasAsset {
public:
    struct Contents {
        FIELDS(Contents, folders)
        std::vector<std::string> folders;
    };

    /// `spriteRoot` is the folder the sprite keys are paths under (content/sprites).
    SpriteAtlasAsset(std::string name, std::vector<std::string> folders, std::filesystem::path spriteRoot);

    /// The catalogue label and folder of atlases.
    static constexpr std::string_view Label = "Sprite";
    static constexpr std::string_view Folder = "sprites/atlases";
    /// Makes atlases a kind of the catalogue (once: nothing when the catalogue has a sprite-atlas kind already).
    static void AddAtlasKind(AssetCatalogue& catalogue);
    /// Reads an atlas file's text; throws on JSON that is not a packing list.
    static std::shared_ptr<const SpriteAtlasAsset> Parse(
        std::string name, std::string_view text, std::filesystem::path spriteRoot);

    /// The asset's name: its catalogue key ("Atlas_UI").
    const std::string& Name() const { return _name; }
    const std::vector<std::string>& Folders() const { return _folders; }
    /// Whether the atlas packs the sprite of this key (its folder is listed and the file is there).
    bool Contains(std::string_view key) const;
    /// The sprite of a key, or null when the atlas does not pack it.
    std::shared_ptr<const SpriteFrame> GetSprite(std::string_view key) const;

private:
    bool Packs(std::string_view key) const;

    std::string _name;
    std::vector<std::string> _folders;
    std::filesystem::path _spriteRoot;
};

} // namespace Engine
