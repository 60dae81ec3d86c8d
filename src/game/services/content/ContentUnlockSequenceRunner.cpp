/*
 * Drains the shared pending queue into unlock callbacks. A run waits for a free screen, drops the
 * entries the availability callback refuses, reports the silent ones, then opens a single popup
 * and plays the rest through it one at a time. The order matters: the availability check follows
 * the wait, so it judges the state at the moment of unlocking. The queue can change whenever the
 * sequence is suspended, so no position in it is carried across a wait.
 */
#include "game/services/content/ContentUnlockSequenceRunner.h"

#include "engine/base/Combinators.h"
#include "engine/base/CompletionSource.h"
#include "engine/base/Waits.h"
#include "engine/scene/Node.h"
#include "game/core/channels/PopupEventChannel.h"
#include "game/scenes/ArrivalNotices.h"
#include "game/tables/lobby/SpecData_Content.h"
#include "game/ui/lobby/content/IContentUnlockPopup.h"
#include "game/ui/toolkit/content/ContentController.h"
#include "game/ui/toolkit/popup/ActivePopupRegistry.h"
#include "game/ui/toolkit/popup/PopupBase.h"

#include <algorithm>

namespace Morvane::Template {

namespace {

constexpr double StepDelay = 0.1; // seconds of scaled time

} // namespace

// The queue and the registry are dereferenced without a test, so both must be set. The callbacks
// may be empty, with different results: without onUnlocked the entries leave the queue unreported,
// and without isUnlockAvailable RemoveUnavailable empties the queue.
ContentUnlockSequenceRunner::ContentUnlockSequenceRunner(Engine::Ref<PopupEventChannel> popupEventChannel,
    std::shared_ptr<ContentPendingQueue> pendingQueue, std::shared_ptr<const ContentControllerRegistry> registry,
    std::function<void(int)> onUnlocked, std::function<bool(int)> isUnlockAvailable)
    : _popupEventChannel(std::move(popupEventChannel))
    , _pendingQueue(std::move(pendingQueue))
    , _controllerRegistry(std::move(registry))
    , _onUnlocked(std::move(onUnlocked))
    , _isUnlockAvailable(std::move(isUnlockAvailable))
{
}

Engine::Task<> ContentUnlockSequenceRunner::RunAsync(Engine::CancellationToken token)
{
    _isRunning = true;
    // Kept so that the running flag is cleared before a failure leaves the coroutine. A
    // cancellation ends the run normally and is not passed on.
    std::exception_ptr failure;
    try {
        co_await Engine::Delay(StepDelay, token);
        co_await WaitForNoBlockingUI(token);
        RemoveUnavailable();
        UnlockImmediates();
        co_await UnlockWithPopups(token);
    } catch (const Engine::OperationCanceled&) {
        ClosePopup();
    } catch (...) {
        failure = std::current_exception();
    }
    _isRunning = false;
    if (failure)
        std::rethrow_exception(failure);
}

Engine::Task<> ContentUnlockSequenceRunner::WaitForNoBlockingUI(Engine::CancellationToken token)
{
    // A run starts as the transition into the lobby ends, before the change has let go of the match and asked for
    // the match's rewards: on slow frames the screen looks free for that moment, and the rewards then come up over
    // the announcement. A toast asked for and not yet shown counts as one on show.
    co_await WaitForArrivalNotices(token);
    for (;;) {
        ActivePopupRegistry::CleanupStale();
        if (ActivePopupRegistry::Active().empty() && AreToastsQuiet())
            co_return;
        co_await Engine::Delay(StepDelay, token);
    }
}

void ContentUnlockSequenceRunner::RemoveUnavailable()
{
    ContentPendingQueue& queue = *_pendingQueue;
    // Walks backwards because an erase shifts only the entries behind it, which were already
    // checked. With three entries, dropping index 1 moves the last one to 1 and the walk goes on
    // at 0.
    for (size_t i = queue.size(); i-- > 0;)
        if (!_isUnlockAvailable || !_isUnlockAvailable(queue[i]->ContentIndex))
            queue.erase(queue.begin() + static_cast<std::ptrdiff_t>(i));
}

void ContentUnlockSequenceRunner::UnlockImmediates()
{
    ContentPendingQueue& queue = *_pendingQueue;
    for (size_t i = queue.size(); i-- > 0;) {
        if (queue[i]->IsShow)
            continue;
        // Read before the erase takes the row out of the queue. The callback then finds the queue
        // without this content.
        const int contentIndex = queue[i]->ContentIndex;
        queue.erase(queue.begin() + static_cast<std::ptrdiff_t>(i));
        if (_onUnlocked)
            _onUnlocked(contentIndex);
    }
}

Engine::Task<> ContentUnlockSequenceRunner::UnlockWithPopups(Engine::CancellationToken token)
{
    const auto isAnnounced = [](const SpecRow<ContentData>& row) { return row && row->IsShow; };
    if (std::none_of(_pendingQueue->begin(), _pendingQueue->end(), isAnnounced))
        co_return;
    const Engine::Ref<IContentUnlockPopup> popup = co_await OpenPopupAsync(token);
    for (;;) {
        // The live queue: a content announced by an evaluation during the run is shown in this run.
        const auto next = std::find_if(_pendingQueue->begin(), _pendingQueue->end(), isAnnounced);
        if (next == _pendingQueue->end()) {
            ClosePopup();
            co_return;
        }
        // The handle is copied and looked up again after the popup, since the queue may have grown
        // or shrunk meanwhile and invalidated the iterator. Erasing only then keeps the content
        // pending if the wait is cancelled.
        const SpecRow<ContentData> row = *next;
        co_await PlayUnlockPopup(popup, row, token);
        const auto played = std::find(_pendingQueue->begin(), _pendingQueue->end(), row);
        if (played != _pendingQueue->end())
            _pendingQueue->erase(played);
        if (_onUnlocked)
            _onUnlocked(row->ContentIndex);
    }
}

Engine::Task<> ContentUnlockSequenceRunner::PlayUnlockPopup(
    Engine::Ref<IContentUnlockPopup> popup, SpecRow<ContentData> row, Engine::CancellationToken token)
{
    const Engine::Ref<ContentController> target = FindRevealTarget(row->ContentIndex);
    // A skip, not a failure: the caller goes on to erase the row and report the unlock, so a
    // content without a widget still unlocks.
    if (!target || !popup)
        co_return;
    target->PrepareReveal();
    Engine::CompletionSource<> arrived;
    // The popup gets the target as a function, so the widget's position is read when it is asked
    // for, and a widget gone by then gives a default rectangle.
    popup->SetContent(
        *row, target->UnlockPopupIconKey(), target->IsUnlockPopupIconDifferent(),
        [target]() -> ContentFlyTarget {
            ContentFlyTarget rect;
            if (target)
                target->GetFlyTargetScreen(rect.screenCenter, rect.screenSize);
            return rect;
        },
        [arrived]() mutable { arrived.TrySetResult(); });
    co_await Engine::AttachCancellation(arrived.Task(), token);
}

Engine::Ref<ContentController> ContentUnlockSequenceRunner::FindRevealTarget(int contentIndex) const
{
    const auto found = _controllerRegistry->find(contentIndex);
    if (found == _controllerRegistry->end())
        return {};
    for (const auto& controller : found->second)
        if (controller && controller->IsEnabled() && controller->GetNode().IsActiveInHierarchy())
            return controller;
    // Falls back to a disabled or hidden widget, so its content is still announced rather than
    // unlocked without the popup.
    for (const auto& controller : found->second)
        if (controller)
            return controller;
    return {};
}

Engine::Task<Engine::Ref<IContentUnlockPopup>> ContentUnlockSequenceRunner::OpenPopupAsync(
    Engine::CancellationToken token)
{
    Engine::CompletionSource<Engine::Ref<IContentUnlockPopup>> opened;
    if (_popupEventChannel)
        _popupEventChannel->RequestPopupOpen(EPopupType::Popup_ContentUnlock,
            Callback<void(Engine::Ref<PopupBase>)>(
                this, std::function<void(Engine::Ref<PopupBase>)>([opened](Engine::Ref<PopupBase> popup) mutable {
                    opened.TrySetResult(Engine::RefCast<IContentUnlockPopup>(popup));
                })));
    co_return co_await Engine::AttachCancellation(opened.Task(), token);
}

void ContentUnlockSequenceRunner::ClosePopup() const
{
    // Also reached when a run is cancelled before it asked for the popup, for instance in its
    // first delay.
    if (_popupEventChannel)
        _popupEventChannel->RequestPopupClose(EPopupType::Popup_ContentUnlock);
}

} // namespace Morvane::Template
