#pragma once

#include "engine/base/Ref.h"
#include "engine/scene/Component.h"

#include <cstdint>
#include <vector>

namespace Engine {
class Node;
namespace UI {
class Label;
}
} // namespace Engine

namespace Morvane::Template {

class UI_SpellBoardSlotView;

/// One element's line of the spell board: six slots, common to mythic (slot i is grade index i), the line's total
/// and its upgrade and buff effects.
class UI_SpellBoardLineView final : public Engine::Component {
public:
    FIELDS(UI_SpellBoardLineView, _enhanceLevelText, _totalCountText, _slots, _upgradeEffect, _buffEffect)

    /// The slot of a grade index, or a false handle outside the line.
    Engine::Ref<UI_SpellBoardSlotView> GetSlot(int32_t gradeIndex) const;
    int32_t SlotCount() const noexcept { return static_cast<int32_t>(_slots.size()); }
    void SetEnhanceLevel(int32_t level);
    void SetTotalCount(int32_t count);
    /// Switches the buff object only when its state differs.
    void SetBuffEffectActive(bool active);
    void PlayUpgradeEffect();
    /// Switches the object off and on again, so that its effect restarts.
    static void ReplayEffect(const Engine::Ref<Engine::Node>& effect);

protected:
    void OnDisable() override;

private:
    Engine::Ref<Engine::UI::Label> _enhanceLevelText;
    Engine::Ref<Engine::UI::Label> _totalCountText;
    std::vector<Engine::Ref<UI_SpellBoardSlotView>> _slots;
    Engine::Ref<Engine::Node> _upgradeEffect;
    Engine::Ref<Engine::Node> _buffEffect;
};

} // namespace Morvane::Template
