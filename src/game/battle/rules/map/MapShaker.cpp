/*
 * Each enable launches one coroutine that raises a shake, waits and repeats, and each disable
 * cancels it through the cancellation source, which is also linked to the destroy token.
 */
#include "game/battle/rules/map/MapShaker.h"

#include "engine/scene/ComponentRegistry.h"
#include "game/core/channels/VibeEventChannel.h"
#include "game/core/events/EventHub.h"
#include "game/core/util/GameSpeedHelper.h"

namespace Morvane::Template {
REGISTER_COMPONENT(MapShaker);

void MapShaker::OnEnable()
{
    _shakeCts.emplace(Engine::CancellationSource::Linked({ DestroyToken() }));
    ShakeAsync(_shakeCts->Token()).Forget();
}

void MapShaker::OnDisable()
{
    if (_shakeCts)
        _shakeCts->Cancel();
    _shakeCts.reset();
}

Engine::Task<> MapShaker::ShakeAsync(Engine::CancellationToken token)
{
    try {
        for (int32_t i = 0; i < _shakeCount; ++i) {
            if (token.IsCancellationRequested())
                co_return;
            if (!_vibeEventChannel)
                if (const Engine::Ref<EventHub> hub = EventHub::Instance())
                    _vibeEventChannel = hub->GetEvent<VibeEventChannel>();
            if (_vibeEventChannel)
                _vibeEventChannel->ImpactShake(_strength);
            // The wait follows the last shake too: with the defaults, shakes fall at 0, 0.2 and
            // 0.4 s and the component disables itself at 0.6 s.
            co_await GameSpeedHelper::DelayGameTime(_interval, token);
        }
    } catch (const Engine::OperationCanceled&) {
        co_return;
    }
    // A cancelled burst must not switch the component off, as it may have been enabled again for a
    // new one.
    if (!token.IsCancellationRequested())
        SetEnabled(false);
}

} // namespace Morvane::Template
