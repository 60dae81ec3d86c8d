#include "game/scenes/ArrivalNotices.h"

#include "engine/base/Waits.h"
#include "engine/scene/SceneManager.h"
#include "game/scenes/SceneLoadManager.h"
#include "game/ui/toolkit/toast/ActiveToastRegistry.h"
#include "game/ui/toolkit/toast/ToastManager.h"

#include <algorithm>

namespace Morvane::Template {

bool AreToastsQuiet()
{
    ActiveToastRegistry::CleanupStale();
    return !ActiveToastRegistry::HasActiveToast()
        && std::ranges::all_of(Engine::SceneManager::FindObjectsOfType<ToastManager>(true),
            [](const Engine::Ref<ToastManager>& manager) { return !manager || manager->IsQuiet(); });
}

Engine::Task<> WaitForArrivalNotices(Engine::CancellationToken token)
{
    // The change ends by announcing the load, which the arrival's notices answer: the rewards at once, a level-up
    // at the next frame.
    const Engine::Ref<SceneLoadManager> scenes = Engine::SceneManager::FindObjectOfType<SceneLoadManager>(true);
    if (scenes && scenes->IsLoadingSequence()) {
        co_await Engine::WaitUntil([scenes] { return !scenes || !scenes->IsLoadingSequence(); }, token);
        co_await Engine::NextFrame(token);
    }
    co_await Engine::WaitUntil([] { return AreToastsQuiet(); }, token);
}

} // namespace Morvane::Template
