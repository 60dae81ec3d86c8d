#pragma once

#include "engine/base/CancellationSource.h"
#include "engine/base/Object.h"
#include "engine/base/Ref.h"
#include "engine/base/Task.h"
#include "game/services/content/ContentUnlockQueue.h"

#include <functional>
#include <memory>

namespace Morvane::Template {

class ContentController;
class IContentUnlockPopup;
class PopupEventChannel;

/// Turns the pending contents into unlocks the player sees: once no popup or toast is on screen, it unlocks the
/// silent contents at once and announces the others one after another in the content-unlock popup, each unlocked
/// only when its icon has flown to its lobby widget. A cancellation closes the popup and leaves the rest pending.
/// Main thread only.
class ContentUnlockSequenceRunner final : public Engine::Object {
public:
    ContentUnlockSequenceRunner(Engine::Ref<PopupEventChannel> popupEventChannel,
        std::shared_ptr<ContentPendingQueue> pendingQueue, std::shared_ptr<const ContentControllerRegistry> registry,
        std::function<void(int)> onUnlocked, std::function<bool(int)> isUnlockAvailable);

    bool IsRunning() const noexcept { return _isRunning; }

    /// The whole sequence; started without being awaited.
    Engine::Task<> RunAsync(Engine::CancellationToken token);

    Engine::Task<> WaitForNoBlockingUI(Engine::CancellationToken token);
    void RemoveUnavailable();
    void UnlockImmediates();
    Engine::Task<> UnlockWithPopups(Engine::CancellationToken token);
    /// Returns at once when the content has no widget to fly to.
    Engine::Task<> PlayUnlockPopup(
        Engine::Ref<IContentUnlockPopup> popup, SpecRow<ContentData> row, Engine::CancellationToken token);
    /// The first active and enabled widget of the content, else the first that still exists.
    Engine::Ref<ContentController> FindRevealTarget(int contentIndex) const;
    Engine::Task<Engine::Ref<IContentUnlockPopup>> OpenPopupAsync(Engine::CancellationToken token);

private:
    void ClosePopup() const;

    Engine::Ref<PopupEventChannel> _popupEventChannel;
    std::shared_ptr<ContentPendingQueue> _pendingQueue;
    std::shared_ptr<const ContentControllerRegistry> _controllerRegistry;
    std::function<void(int)> _onUnlocked;
    std::function<bool(int)> _isUnlockAvailable;
    bool _isRunning = false;
};

} // namespace Morvane::Template
