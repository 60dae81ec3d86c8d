#pragma once

#include "engine/base/Event.h"
#include "engine/base/Ref.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/Component.h"
#include "engine/scene/TemplateRef.h"
#include "game/ui/account/notice/UI_NoticeSlot.h"

#include <memory>
#include <vector>

namespace Engine {
class Node;
}

namespace Morvane::Template {

/// The notice list: a slot per notice, made from the slot template and reused, or a word that there are none.
class UI_NoticePopupView final : public Engine::Component {
    FIELDS(UI_NoticePopupView, _slotTemplate, _slotContainer, _emptyPanel)

public:
    Engine::Event<std::shared_ptr<const NoticeInfo>> OnSlotClick;

    void ShowNotices(const std::vector<NoticeInfo>& notices, const UI_NoticeSlot::UnreadPredicate& isUnread);
    /// Hides every slot and the empty panel.
    void Clear();
    void RefreshUnread(const UI_NoticeSlot::UnreadPredicate& isUnread);
    const std::vector<Engine::Ref<UI_NoticeSlot>>& Slots() const noexcept { return _slots; }

    void HandleSlotClick(const std::shared_ptr<const NoticeInfo>& info);

private:
    Engine::TemplateRef<UI_NoticeSlot> _slotTemplate;
    Engine::Ref<Engine::Node> _slotContainer;
    Engine::Ref<Engine::Node> _emptyPanel;
    std::vector<Engine::Ref<UI_NoticeSlot>> _slots;
};

} // namespace Morvane::Template
