#pragma once

#include "engine/base/Ref.h"
#include "engine/scene/Component.h"
#include "engine/scene/TemplateRef.h"
#include "game/battle/rules/economy/InGameWaveRewardCalculator.h"

#include <cstdint>
#include <vector>

namespace Engine {
class Node;
}

namespace Morvane::Template {

/// The rewards of a wave of a difficulty as a row of item slots, with the filters that drop or keep rewards from
/// the bonus and the energy multiplier.
class UI_StageInfo_RewardPanel final : public Engine::Component {
public:
    FIELDS(UI_StageInfo_RewardPanel, _slotParent, _slotTemplate)

    InGameWaveRewardCalculator::IndexFilter rewardExcludeFilter;
    InGameWaveRewardCalculator::IndexFilter bonusExcludeFilter;

    void SetEnergyMultiplier(int32_t multiplier, InGameWaveRewardCalculator::IndexFilter multiplierExcludeFilter);
    /// Shows one slot per reward entry.
    void Setup(int32_t wave, int32_t difficulty, float bonusRate);
    std::vector<InGameWaveRewardCalculator::RewardEntry> GetRewardEntries(
        int32_t wave, int32_t difficulty, float bonusRate);

    int32_t ShownSlotCount() const noexcept { return static_cast<int32_t>(_slots.size()); }

private:
    Engine::Ref<Engine::Node> _slotParent;
    Engine::TemplateRef<> _slotTemplate;
    int32_t _energyMultiplier = 1;
    InGameWaveRewardCalculator::IndexFilter _multiplierExcludeFilter;
    std::vector<Engine::Ref<Engine::Node>> _slots;
};

} // namespace Morvane::Template
