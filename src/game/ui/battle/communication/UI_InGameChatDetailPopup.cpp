/*
 * Shows the chat history as pooled slots while the popup is open. Showing it starts a full
 * rebuild, and later history updates append lines. Slots are spawned asynchronously, so each run
 * carries a version number: a new rebuild or hiding the popup raises the number, and an older run
 * stops at its next check. Spawned slots are listed with their pool key so that they can be handed
 * back.
 */
#include "game/ui/battle/communication/UI_InGameChatDetailPopup.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "game/battle/rules/communication/InGameChatService.h"
#include "game/core/channels/CommunicationEventChannel.h"
#include "game/core/events/EventHub.h"
#include "game/core/patterns/GlobalServiceLocator.h"
#include "game/core/patterns/SceneServiceLocator.h"
#include "game/core/resource/IPoolService.h"
#include "game/ui/battle/communication/UI_ChatMessageSlotView.h"

#include <algorithm>

namespace Morvane::Template {
REGISTER_COMPONENT(UI_InGameChatDetailPopup);

void UI_InGameChatDetailPopup::Setup()
{
    if (const Engine::Ref<EventHub> hub = EventHub::Instance())
        _communicationEventChannel = hub->GetEvent<CommunicationEventChannel>();
    _poolService = GlobalServiceLocator::Instance().Get<IPoolService>();
}

void UI_InGameChatDetailPopup::OnShow()
{
    PopupBase::OnShow();
    // A flag rather than a null test, so the scene is searched once per popup even when it has no
    // chat service.
    if (!_lookedUpChat) {
        _lookedUpChat = true;
        if (SceneServiceLocator* locator = SceneServiceLocator::Instance())
            _chatService = locator->Get<InGameChatService>();
    }
    if (_communicationEventChannel)
        _communicationEventChannel->OnChatHistoryUpdated.Subscribe(
            this, &UI_InGameChatDetailPopup::HandleHistoryUpdated);
    RefreshEmptyNotice();
    // Not awaited: the popup is shown while its slots are still being made.
    RebuildAsync().Forget();
}

void UI_InGameChatDetailPopup::OnHide()
{
    if (_communicationEventChannel)
        _communicationEventChannel->OnChatHistoryUpdated.Unsubscribe(
            this, &UI_InGameChatDetailPopup::HandleHistoryUpdated);
    _isRebuilding = false;
    _pendingAppend = false;
    // Releasing the list below covers only slots already recorded. A spawn still in flight finds
    // its version outdated and returns its own slot to the pool.
    ++_rebuildVersion;
    ReleaseAll();
    PopupBase::OnHide();
}

bool UI_InGameChatDetailPopup::IsCurrent(int32_t version) const
{
    return !IsDestroyed() && version == _rebuildVersion;
}

void UI_InGameChatDetailPopup::HandleHistoryUpdated()
{
    RefreshEmptyNotice();
    // An append during a rebuild would mix its slots in among the older lines, so it is only noted
    // here.
    if (_isRebuilding) {
        _pendingAppend = true;
        return;
    }
    AppendAsync().Forget();
}

Engine::Task<> UI_InGameChatDetailPopup::RebuildAsync()
{
    // Taking a new number makes any earlier rebuild or append stale, so two runs do not fill the
    // list together.
    const int32_t version = ++_rebuildVersion;
    _isRebuilding = true;
    _pendingAppend = false;
    ReleaseAll();
    if (_chatService) {
        // A copy: lines may arrive while the slots are made.
        const std::vector<ChatMessage> messages(
            _chatService->History().Messages().begin(), _chatService->History().Messages().end());
        for (const ChatMessage& message : messages)
            if (!co_await SpawnSlotAsync(message, version))
                co_return;
        _shownTotal = _chatService->History().TotalAdded();
    }
    ScrollToBottom();
    _isRebuilding = false;
    if (std::exchange(_pendingAppend, false))
        AppendAsync().Forget();
}

Engine::Task<> UI_InGameChatDetailPopup::AppendAsync()
{
    if (!_chatService)
        co_return;
    // Read without raising it: an append belongs to the current build and ends when that build is
    // replaced.
    const int32_t version = _rebuildVersion;
    const ChatHistoryModel& history = _chatService->History();
    const int64_t added = history.TotalAdded() - _shownTotal;
    if (added < 1)
        co_return;
    // Lines already dropped from the kept history are skipped.
    const size_t count = history.Messages().size();
    // With 50 kept lines, 120 added in total and 117 shown, 3 are new and copying starts at index
    // 47. With only 60 shown, 50 - 60 is negative and is raised to 0, so all 50 are taken. The
    // subtraction is signed because an unsigned one would wrap around.
    const size_t start = size_t(std::max<int64_t>(int64_t(count) - added, 0));
    const std::vector<ChatMessage> messages(history.Messages().begin() + ptrdiff_t(start), history.Messages().end());
    for (const ChatMessage& message : messages) {
        if (!co_await SpawnSlotAsync(message, version))
            co_return;
        ++_shownTotal;
    }
    _shownTotal = history.TotalAdded();
    ScrollToBottom();
}

Engine::Task<bool> UI_InGameChatDetailPopup::SpawnSlotAsync(ChatMessage message, int32_t version)
{
    const bool own = message.IsLocal;
    const std::string key = own ? POOL_KEY_MY_SLOT : POOL_KEY_OPPONENT_SLOT;
    const auto prefab = (own ? _myMessageSlotPrefab : _opponentMessageSlotPrefab).Get();
    // With no pool or prefab the line is skipped, but the caller continues as long as its version
    // still holds.
    if (!_poolService || !prefab)
        co_return IsCurrent(version);
    const Engine::Ref<Engine::Node> parent = _contentParent ? _contentParent : Engine::Ref<Engine::Node>(&GetNode());
    const Engine::Ref<Engine::Node> slot = co_await _poolService->SpawnAsync(key, prefab, parent);
    // The popup may have been hidden, rebuilt or destroyed during the wait, so this is checked
    // before the slot is used. A late slot is not in the list yet and must be released here.
    if (!IsCurrent(version)) {
        if (slot && _poolService)
            _poolService->Release(key, slot);
        co_return false;
    }
    if (!slot)
        co_return true;
    // A pooled node may come back at its old position among its siblings; moving it last keeps the
    // lines in order.
    slot->SetAsLastSibling();
    if (const auto view = slot->GetComponent<UI_ChatMessageSlotView>()) {
        view->SetSender(message.SenderNickname);
        view->SetMessage(message.Message);
    }
    // The key is stored because own and opponent slots return to different pools.
    _spawnedSlots.emplace_back(key, slot);
    co_return true;
}

void UI_InGameChatDetailPopup::ReleaseAll()
{
    for (const auto& [key, slot] : _spawnedSlots)
        if (_poolService && slot)
            _poolService->Release(key, slot);
    _spawnedSlots.clear();
    // With no slots left, no history line counts as shown.
    _shownTotal = 0;
}

void UI_InGameChatDetailPopup::RefreshEmptyNotice()
{
    // A missing chat service is treated like an empty history.
    if (_emptyNotice)
        _emptyNotice->SetActive(!_chatService || _chatService->History().Messages().empty());
}

void UI_InGameChatDetailPopup::ScrollToBottom()
{
    if (_contentParent)
        if (const auto rect = _contentParent->GetComponent<Engine::UI::RectTransform>())
            Engine::UI::RebuildLayoutImmediate(*rect);
    // The layout is brought up to date before scrolling, since position 0, the bottom, depends on
    // the content height including the new slots.
    Engine::UI::Canvas::ForceUpdateCanvases();
    if (_scrollRect)
        _scrollRect->SetVerticalNormalizedPosition(0);
}

} // namespace Morvane::Template
