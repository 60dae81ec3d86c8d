#pragma once

#include "engine/base/Ref.h"
#include "engine/base/Task.h"
#include "engine/scene/Component.h"
#include "engine/scene/TemplateRef.h"
#include "game/battle/rules/economy/InGameWaveRewardCalculator.h"
#include "game/ui/toolkit/widget/UI_ItemSlotController.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Engine {
class Node;
}

namespace Morvane::Template {

class IPoolService;

/// The rewards of a wave of a difficulty as a strip of item slots that pop open one after another, with the
/// filters that drop rewards or keep them from the bonus and the energy multiplier. The owner shows and grants the
/// same entries, so what is shown is what is granted.
class UI_StageInfo_RewardPanel final : public Engine::Component {
public:
    FIELDS(UI_StageInfo_RewardPanel, _parent, _rewardSlotPrefab)

    static constexpr float PopDuration = 0.3f; // seconds, unscaled
    static constexpr float PopStagger = 0.1f; // seconds between slots, and before the first

    void SetEnergyMultiplier(int32_t multiplier, InGameWaveRewardCalculator::IndexFilter multiplierExcludeFilter);
    void SetRewardExcludeFilter(InGameWaveRewardCalculator::IndexFilter filter)
    {
        _rewardExcludeFilter = std::move(filter);
    }
    void SetBonusExcludeFilter(InGameWaveRewardCalculator::IndexFilter filter)
    {
        _bonusExcludeFilter = std::move(filter);
    }
    void SetRewardAmountAdjuster(InGameWaveRewardCalculator::AmountAdjuster adjuster)
    {
        _amountAdjuster = std::move(adjuster);
    }
    /// Rebuilds the slots; runs on by itself.
    void Setup(int32_t wave, int32_t difficulty, float bonusRate);
    /// A new list on each call, computed as the slots are.
    std::vector<InGameWaveRewardCalculator::RewardEntry> GetRewardEntries(
        int32_t wave, int32_t difficulty, float bonusRate);
    /// Gives every shown slot back to the pool.
    void Release();
    const std::string& GetRewardSlotPoolKey();

    const std::vector<Engine::Ref<UI_ItemSlotController>>& RewardSlots() const noexcept { return _rewardSlotList; }
    int32_t ShownSlotCount() const noexcept { return static_cast<int32_t>(_rewardSlotList.size()); }

protected:
    void OnCreate() override;

private:
    Engine::Task<> SetupAsync(int32_t wave, int32_t difficulty, float bonusRate);

    Engine::Ref<Engine::Node> _parent;
    Engine::TemplateRef<UI_ItemSlotController> _rewardSlotPrefab;
    std::vector<Engine::Ref<UI_ItemSlotController>> _rewardSlotList;
    Engine::Ref<IPoolService> _poolService;
    std::optional<InGameWaveRewardCalculator> _rewardCalculator;
    std::string _rewardSlotPoolKey;
    InGameWaveRewardCalculator::IndexFilter _rewardExcludeFilter;
    InGameWaveRewardCalculator::IndexFilter _bonusExcludeFilter;
    InGameWaveRewardCalculator::AmountAdjuster _amountAdjuster;
    int32_t _energyMultiplier = 1;
    InGameWaveRewardCalculator::IndexFilter _multiplierExcludeFilter;
};

} // namespace Morvane::Template
