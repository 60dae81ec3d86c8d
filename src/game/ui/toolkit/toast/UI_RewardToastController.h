#pragma once

#include "engine/base/Ref.h"
#include "engine/base/Task.h"
#include "engine/scene/TemplateRef.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/toolkit/RewardSlotInfo.h"
#include "game/ui/toolkit/toast/ToastBase.h"
#include "game/ui/toolkit/widget/UI_ItemSlotController.h"

#include <string>
#include <vector>

namespace Engine {
class Node;
}

namespace Morvane::Template {

class IPoolService;

/// The granted rewards, a pooled slot each in a grid that grows to three rows and scrolls beyond; hiding and every
/// refill give the slots back.
class UI_RewardToastController final : public ToastBase {
public:
    FIELDS(
        UI_RewardToastController, _slotLayout, _slotPrefab, _scrollAreaRect, _bodyRect, _maxVisibleRows, _chromeHeight)

    struct ActiveSlot {
        std::string PoolKey;
        Engine::Ref<UI_ItemSlotController> Slot;
    };

    /// Fills the slots in list order, each popping in 0.1 s after the one before.
    void SetRewardData(std::vector<RewardSlotInfo> rewards);
    void OnHide() override;
    /// Sizes the scroll area for `count` rewards, up to `maxVisibleRows` rows, and the body around it.
    void ResizeToRewardCount(int count);
    const std::vector<ActiveSlot>& ActiveSlots() const { return _activeSlots; }

    static constexpr float PopStagger = 0.1f; // seconds, unscaled

protected:
    void OnCreate() override;

private:
    Engine::Task<> FillAsync(std::vector<RewardSlotInfo> rewards);
    /// One pooled slot under the layout, keyed by the slot template's name; no slot when the pool gave no node or the
    /// node is no item slot (it then goes back at once).
    Engine::Task<ActiveSlot> CreateSlot();
    void ClearSlots();

    Engine::Ref<Engine::Node> _slotLayout;
    Engine::TemplateRef<UI_ItemSlotController> _slotPrefab;
    Engine::Ref<Engine::UI::RectTransform> _scrollAreaRect;
    Engine::Ref<Engine::UI::RectTransform> _bodyRect;
    int _maxVisibleRows = 3;
    float _chromeHeight = 200;
    Engine::Ref<Engine::UI::Grid> _slotGrid;
    std::vector<ActiveSlot> _activeSlots;
    Engine::Ref<IPoolService> _poolService;
};

} // namespace Morvane::Template
