#include "game/scenes/SceneCleaner.h"

#include "engine/scene/ComponentRegistry.h"
#include "game/battle/projectiles/ProjectileDebuffHelper.h"
#include "game/core/channels/PopupEventChannel.h"
#include "game/core/channels/ToastEventChannel.h"
#include "game/core/events/EventHub.h"
#include "game/core/patterns/GlobalServiceLocator.h"
#include "game/core/resource/IPoolService.h"

namespace Morvane::Template {

REGISTER_COMPONENT(SceneCleaner);

void SceneCleaner::Clean()
{
    // Fetched at each call: the cleaner outlives the popups' and pool's owners across a restart.
    const Engine::Ref<EventHub> hub = EventHub::Instance();
    const Engine::Ref<PopupEventChannel> popups
        = hub ? hub->GetEvent<PopupEventChannel>() : Engine::Ref<PopupEventChannel>();
    const Engine::Ref<ToastEventChannel> toasts
        = hub ? hub->GetEvent<ToastEventChannel>() : Engine::Ref<ToastEventChannel>();
    const Engine::Ref<IPoolService> pool = GlobalServiceLocator::Instance().Get<IPoolService>();
    if (popups)
        popups->AllPopupClose();
    if (toasts)
        toasts->AllToastClose();
    if (pool)
        pool->ClearAll();
    // A debuff sent in the last match must not hold back the same one on an enemy that now has its handle.
    ProjectileDebuffHelper::ClearRecentSends();
}

} // namespace Morvane::Template
