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
    co_return SpriteAtlasAsset::Parse(location.key, text);
}

} // namespace

SpriteAtlasAsset::SpriteAtlasAsset(std::string name, std::vector<std::string> folders)
    : _name(std::move(name))
    , _folders(std::move(folders))
{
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

std::shared_ptr<const SpriteAtlasAsset> SpriteAtlasAsset::Parse(std::string name, std::string_view text)
{
    auto contents = Json::Read<Contents>(text);
    return std::make_shared<const SpriteAtlasAsset>(std::move(name), std::move(contents.folders));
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
        if (key.size() > folder.size() && key.starts_with(folder) && key[folder.size()] == '/')
            return true;
    }
    return false;
}

bool SpriteAtlasAsset::Contains(std::string_view key) const
{
    const SpriteAtlas* rasterizer = SpriteAtlas::Current();
    return Packs(key) && rasterizer && rasterizer->Exists(key);
}

std::shared_ptr<const SpriteFrame> SpriteAtlasAsset::GetSprite(std::string_view key) const
{
    SpriteAtlas* rasterizer = SpriteAtlas::Current();
    if (!rasterizer || !Packs(key) || !rasterizer->Exists(key))
        return nullptr;
    return rasterizer->Find(key);
}

} // namespace Engine
