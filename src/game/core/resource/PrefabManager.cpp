/*
 * Serves object templates through the catalogue of an addressable service. `Initialize` stores the
 * service and registers a kind whose loader turns a file's path into a library name and asks the
 * template library for it. Loads, look-ups and releases then pass to the service by key; while
 * there is no service, loads and look-ups answer null and a release does nothing.
 */
#include "game/core/resource/PrefabManager.h"

#include "engine/base/Waits.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Template.h"
#include "game/core/resource/IAddressableService.h"

#include <algorithm>
#include <stdexcept>

namespace Morvane::Template {

REGISTER_COMPONENT(PrefabManager);

namespace {

constexpr const char* TemplateFolder = "templates";

// The template library's name of a file: its path under the content's template folder, without the extension.
std::string LibraryName(const std::filesystem::path& file)
{
    std::filesystem::path relative;
    // Starts over at each folder named `templates`, so the last one counts:
    // "content/templates/effects/Boom.xml" gives "effects/Boom". A path without such a folder
    // keeps all its parts.
    for (const auto& part : file.parent_path())
        relative = part == TemplateFolder ? std::filesystem::path() : relative / part;
    return (relative / file.stem()).generic_string();
}

Engine::Task<std::shared_ptr<const Engine::Template>> FindTemplate(Engine::AssetLocation location)
{
    // The template library parses each file once and keeps it; the catalogue holds the shared result.
    Engine::TemplateError error;
    auto found = Engine::TemplateLibrary::Find(LibraryName(location.file), &error);
    // A missing template becomes an exception with the library's error text, not a null result.
    if (!found)
        throw std::runtime_error(error.Text());
    co_return found;
}

} // namespace

void PrefabManager::AddTemplateKind(IAddressableService& addressable, std::string label, std::string folder)
{
    Engine::AssetCatalogue& catalogue = addressable.Catalogue();
    const auto labels = catalogue.Labels();
    if (std::find(labels.begin(), labels.end(), label) != labels.end())
        return;
    catalogue.AddKind<Engine::Template>(std::move(label), std::move(folder), { ".xml" }, &FindTemplate);
}

Engine::Task<> PrefabManager::Initialize(Engine::Ref<IAddressableService> addressable)
{
    _addressable = std::move(addressable);
    if (_addressable)
        AddTemplateKind(*_addressable, std::string(Label), TemplateFolder);
    // The kind is added before this wait, so it is in the catalogue even when the wait is cut
    // short.
    co_await Engine::NextFrame(DestroyToken());
}

Engine::Task<std::shared_ptr<const Engine::Template>> PrefabManager::LoadAsync(std::string key)
{
    if (!_addressable)
        co_return nullptr;
    co_return co_await _addressable->LoadAsync<Engine::Template>(std::move(key));
}

std::shared_ptr<const Engine::Template> PrefabManager::Get(const std::string& key)
{
    return _addressable ? _addressable->GetLoadedAsset<Engine::Template>(key) : nullptr;
}

void PrefabManager::ReleasePrefab(const std::string& key)
{
    if (_addressable)
        _addressable->Release(key);
}

} // namespace Morvane::Template
