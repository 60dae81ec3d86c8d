/*
 * Computes a wave's reward entries and shows them as pooled item slots, spawned one after another.
 * Setup starts a coroutine that first returns the old slots and then awaits each new one. The
 * filters, adjuster and multiplier are read when entries are computed, so they must be set before
 * Setup.
 */
#include "game/ui/lobby/stage/UI_StageInfo_RewardPanel.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"
#include "engine/tween/Tween.h"
#include "game/core/patterns/GlobalServiceLocator.h"
#include "game/core/resource/IPoolService.h"
#include "game/core/tween/TweenPresets.h"
#include "game/tables/ISpecDataService.h"
#include "game/tables/SpecDataManager.h"
#include "game/tables/stage/SpecData_InGameWaveReward.h"
#include "game/ui/lobby/stage/UI_StageInfoRewardSlot.h"

namespace Morvane::Template {

REGISTER_COMPONENT(UI_StageInfo_RewardPanel);

void UI_StageInfo_RewardPanel::OnCreate()
{
    const auto tables = GlobalServiceLocator::Instance().Get<ISpecDataService>();
    // Built even when there are no tables, then with a null table; until creation the optional is
    // empty and GetRewardEntries returns no entries.
    _rewardCalculator.emplace(tables ? tables->GetSpecData<SpecData_InGameWaveReward>() : nullptr);
}

void UI_StageInfo_RewardPanel::SetEnergyMultiplier(
    int32_t multiplier, InGameWaveRewardCalculator::IndexFilter multiplierExcludeFilter)
{
    _energyMultiplier = multiplier;
    // Kept for later computations; slots already shown keep their amounts until the next Setup.
    _multiplierExcludeFilter = std::move(multiplierExcludeFilter);
}

std::vector<InGameWaveRewardCalculator::RewardEntry> UI_StageInfo_RewardPanel::GetRewardEntries(
    int32_t wave, int32_t difficulty, float bonusRate)
{
    if (!_rewardCalculator)
        return {};
    return _rewardCalculator->GetEntries(wave, static_cast<EDifficultyLevel>(difficulty), bonusRate,
        _rewardExcludeFilter, _bonusExcludeFilter, _amountAdjuster, _energyMultiplier, _multiplierExcludeFilter);
}

const std::string& UI_StageInfo_RewardPanel::GetRewardSlotPoolKey()
{
    // Taken from the prefab's name once and then reused, so spawning and releasing use the same
    // pool key.
    if (_rewardSlotPoolKey.empty())
        _rewardSlotPoolKey = _rewardSlotPrefab.Name();
    return _rewardSlotPoolKey;
}

void UI_StageInfo_RewardPanel::Setup(int32_t wave, int32_t difficulty, float bonusRate)
{
    SetupAsync(wave, difficulty, bonusRate).Forget();
}

Engine::Task<> UI_StageInfo_RewardPanel::SetupAsync(int32_t wave, int32_t difficulty, float bonusRate)
{
    Release();
    if (!_poolService)
        _poolService = GlobalServiceLocator::Instance().Get<IPoolService>();
    const auto prefab = _rewardSlotPrefab.Get();
    if (!_poolService || !prefab)
        co_return;
    const std::string key = GetRewardSlotPoolKey();
    const Engine::Ref<Engine::Node> parent = _parent ? _parent : NodeRef();
    const auto entries = GetRewardEntries(wave, difficulty, bonusRate);
    for (size_t i = 0; i < entries.size(); ++i) {
        const Engine::Ref<Engine::Node> node = co_await _poolService->SpawnAsync(key, prefab, parent);
        // The panel may be destroyed while the spawn is awaited, so its members are not touched
        // after that.
        if (IsDestroyed())
            co_return;
        // Found by the base type, so a plain item slot works too; only the derived reward slot
        // gets the bonus mark.
        const auto slot = node ? node->GetComponent<UI_ItemSlotController>() : Engine::Ref<UI_ItemSlotController>();
        if (!slot)
            continue;
        slot->Setup(entries[i].RewardIndex);
        slot->SetAmount(entries[i].Amount);
        if (auto* stageSlot = dynamic_cast<UI_StageInfoRewardSlot*>(slot.TryGet()))
            stageSlot->SetBonusLabel(entries[i].IsBonusApplied);
        // Delays grow by entry index: entry 0 waits 0.1 × 0 + 0.1 = 0.1 s, entry 2 waits 0.3 s. A
        // skipped entry still uses up its step.
        if (const TweenRef pop = PopOpenTween::Play(node.TryGet(), PopDuration))
            pop->SetDelay(PopStagger * static_cast<float>(i) + PopStagger);
        _rewardSlotList.push_back(slot);
    }
}

void UI_StageInfo_RewardPanel::Release()
{
    // Needs the list intact, so the slots go back to the pool before it is cleared.
    for (const auto& slot : _rewardSlotList)
        if (slot && _poolService)
            _poolService->Release(GetRewardSlotPoolKey(), slot->NodeRef());
    _rewardSlotList.clear();
}

} // namespace Morvane::Template
