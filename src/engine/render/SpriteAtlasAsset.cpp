/*
 * Turns a packing list into an object that tells which sprite keys it covers. ReadAtlas fetches
 * the text on a worker, works out the sprite root and hands both to Parse. GetSprite goes through
 * Contains to Packs, so a key must be valid, listed and on disk before a frame comes back. The
 * asset itself stores no frames.
 */
#include "engine/render/SpriteAtlasAsset.h"

#include "engine/assets/AssetCatalogue.h"
#include "engine/base/Worker.h"
#include "engine/device/AtomicFile.h"
#include "engine/reflect/Json.h"
#include "engine/render/SpriteAtlas.h"

#include <stdexcept>

namespace Engine {

namespace {

constexpr std::string_view RootFolder = ".";

Task<std::shared_ptr<const SpriteAtlasAsset>> ReadAtlas(AssetLocation location)
{
    std::string text
        = co_await RunOnWorker([file = location.file] { return AtomicFile::ReadText(file).value_or(std::string()); });
    // The sprites lie beside the atlases' folder: go up from the file past its key and that folder.
    std::filesystem::path spriteRoot = location.file.parent_path();
    // One step up per slash in the key: for "UI/Main" the file's folder is atlases/UI, the loop
    // climbs to atlases, and the last parent_path below gives the sprite root.
    for (const char c : location.key)
        if (c == '/')
            spriteRoot = spriteRoot.parent_path();
    co_return SpriteAtlasAsset::Parse(location.key, text, spriteRoot.parent_path());
}

} // namespace

SpriteAtlasAsset::SpriteAtlasAsset(std::string name, std::vector<std::string> folders, std::filesystem::path spriteRoot)
    : _name(std::move(name))
    , _folders(std::move(folders))
    , _spriteRoot(std::move(spriteRoot))
{
    // Packs expects the slash right after the folder's name, so "icons/" is stored as "icons"; a
    // lone "/" stays.
    for (std::string& folder : _folders)
        while (folder.size() > 1 && folder.back() == '/')
            folder.pop_back();
}

void SpriteAtlasAsset::AddAtlasKind(AssetCatalogue& catalogue)
{
    if (catalogue.HasKind<SpriteAtlasAsset>(Label))
        return;
    catalogue.AddKind<SpriteAtlasAsset>(std::string(Label), std::string(Folder), { ".atlas" }, &ReadAtlas);
}

std::shared_ptr<const SpriteAtlasAsset> SpriteAtlasAsset::Parse(
    std::string name, std::string_view text, std::filesystem::path spriteRoot)
{
    auto contents = Json::Read<Contents>(text);
    return std::make_shared<const SpriteAtlasAsset>(
        std::move(name), std::move(contents.folders), std::move(spriteRoot));
}

bool SpriteAtlasAsset::Packs(std::string_view key) const
{
    const size_t slash = key.rfind('/');
    for (const std::string& folder : _folders) {
        if (folder == RootFolder) {
            if (slash == std::string_view::npos)
                return true;
            continue;
        }
        // The slash test keeps "icons" from taking "icons2/a", while "icons/a/b" passes; the size
        // test keeps the index in range.
        if (key.size() > folder.size() && key.starts_with(folder) && key[folder.size()] == '/')
            return true;
    }
    return false;
}

bool SpriteAtlasAsset::Contains(std::string_view key) const
{
    // With an error code, a failing file query counts as absent instead of throwing.
    std::error_code error;
    return SpriteAtlas::IsValidKey(key) && Packs(key)
        && std::filesystem::is_regular_file(_spriteRoot / (std::string(key) + ".svg"), error);
}

std::shared_ptr<const SpriteFrame> SpriteAtlasAsset::GetSprite(std::string_view key) const
{
    if (!Contains(key))
        return nullptr;
    if (SpriteAtlas* rasterizer = SpriteAtlas::Current())
        return rasterizer->Find(key);
    // Nothing can draw (no window): the sprite is there all the same, as a frame that names it.
    auto frame = std::make_shared<SpriteFrame>();
    // Made anew on each call, so two calls for one key give different pointers.
    frame->key = std::string(key);
    return frame;
}

} // namespace Engine
