/*
 * Fills a mission's slot with its reward, its name and one condition per spell to collect, then
 * keeps the ticks in step with the mission service. Setup builds the conditions first and ends
 * with Refresh, which only updates ticks and the cleared mark. Both address a condition by its
 * position in the service's spell list, so that order ties the drawn conditions to the service's
 * answers.
 */
#include "game/ui/battle/UI_InGameMissionCollectSlot.h"

#include "engine/scene/ComponentRegistry.h"
#include "game/battle/rules/economy/IInGameMissionService.h"
#include "game/core/localize/LocalizedText.h"
#include "game/core/patterns/GlobalServiceLocator.h"
#include "game/tables/ISpecDataService.h"
#include "game/tables/spell/SpecData_Spell.h"
#include "game/tables/spell/SpecData_SpellInfo.h"
#include "game/ui/battle/UI_InGameMissionCollectSlotView.h"
#include "game/ui/battle/UI_InGameMissionConditionSlot.h"
#include "game/ui/battle/UI_InGameMissionRecordSlot.h"
#include "game/ui/toolkit/widget/UI_ItemSlotController.h"

#include <vector>

namespace Morvane::Template {

REGISTER_COMPONENT(UI_InGameMissionCollectSlot);

void UI_InGameMissionCollectSlot::Setup(
    int missionIndex, int rewardIndex, int rewardAmount, const std::string& missionNameKey)
{
    Follow(missionIndex);
    // The tables are looked up again on a later Setup as long as either is missing.
    if (!_specSpell || !_specSpellInfo)
        if (const auto tables = GlobalServiceLocator::Instance().Get<ISpecDataService>()) {
            _specSpell = tables->GetSpecData<SpecData_Spell>();
            _specSpellInfo = tables->GetSpecData<SpecData_SpellInfo>();
        }
    // Without a mission service the list is empty, so the view gets no conditions while reward and
    // name are still set.
    const std::vector<int> spells
        = _missionService ? _missionService->GetCollectSpellIndices(missionIndex) : std::vector<int>();
    if (_view) {
        if (const auto reward = _view->RewardSlot()) {
            reward->Setup(rewardIndex);
            reward->SetAmount(rewardAmount);
        }
        if (const auto name = _view->MissionNameText())
            UI_InGameMissionRecordSlot::SetMissionName(*name.Get(), missionNameKey, spells);
        std::vector<InGameMissionConditionInfo> conditions;
        for (size_t i = 0; i < spells.size(); ++i) {
            InGameMissionConditionInfo condition;
            // A spell without a table row still adds a condition, only without icon and
            // background. Skipping it would shift the later ones: with the second of three
            // missing, the third would answer to index 1.
            if (const SpecRow<SpellData> spell
                = _specSpell ? _specSpell->GetSpellData(spells[i]) : SpecRow<SpellData>()) {
                condition.Icon = spell->IconKey;
                if (const SpecRow<SpellInfoData> grade = _specSpellInfo
                        ? _specSpellInfo->GetSpellInfoByGrade(spell->SpellGrade)
                        : SpecRow<SpellInfoData>())
                    condition.Background = grade->SpellSpriteKey;
            }
            // Asked by position rather than by spell, so a spell listed twice has two separate
            // conditions.
            condition.Met
                = _missionService && _missionService->IsCollectConditionMet(missionIndex, static_cast<int>(i));
            conditions.push_back(std::move(condition));
        }
        _view->SetConditions(conditions);
    }
    Listen();
    // Comes after SetConditions because it ticks conditions by index.
    Refresh();
}

void UI_InGameMissionCollectSlot::Refresh()
{
    if (!_view || !_missionService)
        return;
    const bool cleared = _missionService->IsCleared(_missionIndex);
    const size_t count = _missionService->GetCollectSpellIndices(_missionIndex).size();
    // A cleared mission shows every condition ticked, even one the service no longer reports as
    // met.
    for (size_t i = 0; i < count; ++i)
        _view->SetChecked(i, cleared || _missionService->IsCollectConditionMet(_missionIndex, static_cast<int>(i)));
    _view->SetCleared(cleared);
    // Remembers the cleared state just drawn; it is not updated when the early return above is
    // taken.
    _clearedFrozen = cleared;
}

} // namespace Morvane::Template
