#pragma once

#include "engine/base/Ref.h"
#include "engine/base/Task.h"
#include "engine/scene/TemplateRef.h"
#include "game/ui/toolkit/popup/PopupBase.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace Engine::UI {
class ScrollView;
}

namespace Morvane::Template {

class CommunicationEventChannel;
class IPoolService;
class InGameChatService;
struct ChatMessage;
class UI_ChatMessageSlotView;

/// The match's chat log: every kept line, own lines on one side and the others' on the other, rebuilt at each
/// opening and extended while open. A line that arrives during a rebuild is added once the rebuild is done. Before the
/// first line of the match, a notice says that nobody has written yet, where the log stood as an empty box.
class UI_InGameChatDetailPopup final : public PopupBase {
public:
    FIELDS(UI_InGameChatDetailPopup, _myMessageSlotPrefab, _opponentMessageSlotPrefab, _scrollRect, _contentParent,
        _emptyNotice)

    static constexpr const char* POOL_KEY_MY_SLOT = "ChatDetail_MySlot";
    static constexpr const char* POOL_KEY_OPPONENT_SLOT = "ChatDetail_OpponentSlot";

    void Setup() override;
    void OnShow() override;
    void OnHide() override;

    int64_t ShownTotal() const noexcept { return _shownTotal; }
    size_t SpawnedCount() const noexcept { return _spawnedSlots.size(); }
    bool IsRebuilding() const noexcept { return _isRebuilding; }

private:
    void HandleHistoryUpdated();
    Engine::Task<> RebuildAsync();
    Engine::Task<> AppendAsync();
    /// False when the popup went away or another build began meanwhile.
    Engine::Task<bool> SpawnSlotAsync(ChatMessage message, int32_t version);
    bool IsCurrent(int32_t version) const;
    void ReleaseAll();
    void ScrollToBottom();
    /// Shows the notice of an empty log exactly while the history holds no line.
    void RefreshEmptyNotice();

    Engine::TemplateRef<UI_ChatMessageSlotView> _myMessageSlotPrefab;
    Engine::TemplateRef<UI_ChatMessageSlotView> _opponentMessageSlotPrefab;
    Engine::Ref<Engine::UI::ScrollView> _scrollRect;
    Engine::Ref<Engine::Node> _contentParent;
    Engine::Ref<Engine::Node> _emptyNotice; // optional

    std::vector<std::pair<std::string, Engine::Ref<Engine::Node>>> _spawnedSlots;
    Engine::Ref<CommunicationEventChannel> _communicationEventChannel;
    Engine::Ref<InGameChatService> _chatService;
    Engine::Ref<IPoolService> _poolService;
    int64_t _shownTotal = 0;
    int32_t _rebuildVersion = 0;
    bool _isRebuilding = false;
    bool _pendingAppend = false;
    bool _lookedUpChat = false;
};

} // namespace Morvane::Template
