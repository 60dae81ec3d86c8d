#include "game/ui/lobby/stage/UI_StageInfo_RewardPanel.h"

#include "engine/base/NumberFormat.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Label.h"
#include "game/core/patterns/GlobalServiceLocator.h"
#include "game/tables/ISpecDataService.h"
#include "game/tables/reward/SpecData_CurrencyDef.h"
#include "game/tables/stage/SpecData_InGameWaveReward.h"

namespace Morvane::Template {

REGISTER_COMPONENT(UI_StageInfo_RewardPanel);

void UI_StageInfo_RewardPanel::SetEnergyMultiplier(
    int32_t multiplier, InGameWaveRewardCalculator::IndexFilter multiplierExcludeFilter)
{
    _energyMultiplier = multiplier < 2 ? 1 : multiplier;
    _multiplierExcludeFilter = std::move(multiplierExcludeFilter);
}

std::vector<InGameWaveRewardCalculator::RewardEntry> UI_StageInfo_RewardPanel::GetRewardEntries(
    int32_t wave, int32_t difficulty, float bonusRate)
{
    const auto tables = GlobalServiceLocator::Instance().Get<ISpecDataService>();
    const InGameWaveRewardCalculator calculator(tables ? tables->GetSpecData<SpecData_InGameWaveReward>() : nullptr);
    return calculator.GetEntries(wave, static_cast<EDifficultyLevel>(difficulty), bonusRate, rewardExcludeFilter,
        bonusExcludeFilter, {}, _energyMultiplier, _multiplierExcludeFilter);
}

void UI_StageInfo_RewardPanel::Setup(int32_t wave, int32_t difficulty, float bonusRate)
{
    for (const auto& slot : _slots)
        if (slot)
            slot->Destroy();
    _slots.clear();
    const auto parent = _slotParent ? _slotParent : NodeRef();
    const auto tables = GlobalServiceLocator::Instance().Get<ISpecDataService>();
    const auto currencies = tables ? tables->GetSpecData<SpecData_CurrencyDef>() : nullptr;
    for (const auto& entry : GetRewardEntries(wave, difficulty, bonusRate)) {
        const int32_t index = entry.RewardIndex;
        const int64_t amount = entry.Amount;
        const auto slot = _slotTemplate.Instantiate(parent);
        if (!slot)
            continue;
        slot->SetName("reward" + std::to_string(_slots.size()));
        if (const auto level = slot->FindInChildren([](const Engine::Node& n) { return n.Name() == "slotLevel"; }))
            if (const auto label = level->GetComponent<Engine::UI::Label>())
                label->SetText(Engine::FormatNumber(amount));
        const auto currency = currencies ? currencies->GetCurrencyData(index) : SpecRow<CurrencyDefData>();
        if (currency && !currency->IconSpriteKey.empty())
            if (const auto icon = slot->FindInChildren([](const Engine::Node& n) { return n.Name() == "slotIcon"; }))
                if (const auto image = icon->GetComponent<Engine::UI::Image>())
                    image->SetSprite(currency->IconSpriteKey);
        _slots.push_back(slot);
    }
}

} // namespace Morvane::Template
