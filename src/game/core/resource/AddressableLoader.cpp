/*
 * Loads in two passes: it first resolves every label to its locations, which gives the total for
 * the progress count, and then loads exactly those locations. The channel is reset before the
 * first pass and told of completion after the second.
 */
#include "game/core/resource/AddressableLoader.h"

#include "engine/scene/ComponentRegistry.h"
#include "game/core/channels/AddressableEventChannel.h"
#include "game/core/events/EventHub.h"
#include "game/core/resource/IAddressableService.h"

namespace Morvane::Template {

REGISTER_COMPONENT(AddressableLoader);

Engine::Task<> AddressableLoader::Initialize(Engine::Ref<IAddressableService> addressable)
{
    _addressable = std::move(addressable);
    // Without a service the channel is neither reset nor completed.
    if (!_addressable)
        co_return;
    const Engine::Ref<AddressableEventChannel> channel = EventHub::Instance()->GetEvent<AddressableEventChannel>();
    if (channel)
        channel->ResetLoadState();

    // Tasks start at once, so the labels resolve and load side by side; awaiting in order keeps the label order.
    std::vector<Engine::Task<std::vector<Engine::AssetLocation>>> resolving;
    for (const std::string& label : _labels)
        resolving.push_back(_addressable->LoadLocationsAsync<void>(label));
    std::vector<std::vector<Engine::AssetLocation>> locations;
    int total = 0;
    for (auto& task : resolving) {
        locations.push_back(co_await task);
        total += static_cast<int>(locations.back().size());
    }
    // Set before any load starts, so progress counts against the full total: labels with 3 and 5
    // locations give 8.
    _addressable->ResetGlobalLoadProgress(total);

    std::vector<Engine::Task<std::vector<std::shared_ptr<const void>>>> loading;
    // Index i pairs a label with its own locations because both vectors follow label order.
    for (size_t i = 0; i < _labels.size(); ++i)
        loading.push_back(_addressable->LoadByLocationsAsync<void>(_labels[i], std::move(locations[i])));
    for (auto& task : loading)
        co_await task;

    if (channel)
        channel->CompleteLoad();
}

} // namespace Morvane::Template
