/*
 * Owns the catalogue that the service's loading calls go to, and passes its progress on to the
 * event channel found at creation. A content root must be set before anything is loaded.
 */
#include "game/core/resource/AddressableManager.h"

#include "engine/base/Waits.h"
#include "engine/scene/ComponentRegistry.h"
#include "game/core/channels/AddressableEventChannel.h"
#include "game/core/events/EventHub.h"

#include <stdexcept>

namespace Morvane::Template {

REGISTER_COMPONENT(AddressableManager);

void AddressableManager::OnCreate()
{
    _addressableEventChannel = EventHub::Instance()->GetEvent<AddressableEventChannel>();
}

void AddressableManager::OnDestroy()
{
    ClearAll();
}

void AddressableManager::SetContentRoot(std::filesystem::path contentRoot)
{
    // The old catalogue gives its assets back before it is replaced.
    if (_catalogue)
        _catalogue->ClearAll();
    _catalogue = Engine::New<Engine::AssetCatalogue>(std::move(contentRoot), LogTag);
    // The subscription belongs to one catalogue, so each new one needs its own.
    _catalogue->LoadProgress.Subscribe(this, &AddressableManager::HandleLoadProgress);
}

Engine::AssetCatalogue& AddressableManager::Catalogue()
{
    if (!_catalogue)
        throw std::logic_error("AddressableManager: set the content root before loading");
    return *_catalogue;
}

Engine::Task<> AddressableManager::Initialize()
{
    co_await Engine::NextFrame(DestroyToken());
}

void AddressableManager::ResetGlobalLoadProgress(int totalCount)
{
    // Throws before a content root is set, as it goes through Catalogue().
    Catalogue().ResetProgress(totalCount);
}

void AddressableManager::Release(const std::string& key)
{
    // Without a catalogue there is nothing to give back, so this does nothing instead of throwing.
    if (_catalogue)
        _catalogue->Release(key);
}

void AddressableManager::ClearAll()
{
    // The check lets OnDestroy run on a manager that never got a content root.
    if (_catalogue)
        _catalogue->ClearAll();
}

void AddressableManager::HandleLoadProgress(const int& current, const int& total)
{
    if (_addressableEventChannel)
        _addressableEventChannel->RaiseLoadProgress(current, total);
}

} // namespace Morvane::Template
