/*
 * Turns a reward index into what the popup shows, looking data up in the reward service, the game
 * tables and the player's relics and passing it to the view. An opener passes the callback from
 * ShowingItem, which calls SetItemIndex on the opened popup; that fills the slot first, then the
 * name and the description. The numbers in the description depend on the reward type: spells take
 * them from their skill, relics from one of two tables. The services and tables are fetched once
 * in OnCreate, and each is tested before use, so a missing one leaves its part out.
 */
#include "game/ui/lobby/iteminfo/UI_ItemInfoPopupController.h"

#include "engine/scene/ComponentRegistry.h"
#include "game/core/patterns/GlobalServiceLocator.h"
#include "game/player/UserDataManager.h"
#include "game/player/spell/UserRelicModel.h"
#include "game/services/IRewardService.h"
#include "game/tables/ISpecDataService.h"
#include "game/tables/hero/SpecData_Skill.h"
#include "game/tables/idle/SpecData_IdleRelic.h"
#include "game/tables/spell/SpecData_Spell.h"
#include "game/tables/stat/SpecData_Relic.h"
#include "game/ui/lobby/iteminfo/UI_ItemInfoPopupView.h"

namespace Morvane::Template {

REGISTER_COMPONENT(UI_ItemInfoPopupController);

void UI_ItemInfoPopupController::OnCreate()
{
    _rewardService = GlobalServiceLocator::Instance().Get<IRewardService>();
    if (const auto tables = GlobalServiceLocator::Instance().Get<ISpecDataService>()) {
        _specRelic = tables->GetSpecData<SpecData_Relic>();
        _specIdleRelic = tables->GetSpecData<SpecData_IdleRelic>();
        _specSpell = tables->GetSpecData<SpecData_Spell>();
        _specSkill = tables->GetSpecData<SpecData_Skill>();
    }
    if (const auto data = GlobalServiceLocator::Instance().Get<UserDataManager>())
        _userRelicModel = data->UserRelicModel();
}

Callback<void(Engine::Ref<PopupBase>)> UI_ItemInfoPopupController::ShowingItem(Engine::Object* opener, int itemIndex)
{
    // The index is captured by value, so the callback stays valid after this call returns. A popup
    // of another type is ignored.
    return Callback<void(Engine::Ref<PopupBase>)>(
        opener, std::function<void(Engine::Ref<PopupBase>)>([itemIndex](Engine::Ref<PopupBase> popup) {
            if (const auto info = Engine::RefCast<UI_ItemInfoPopupController>(popup))
                info->SetItemIndex(itemIndex);
        }));
}

void UI_ItemInfoPopupController::SetItemIndex(int itemIndex)
{
    // The slot needs no reward service, so it is filled even when the name and description below
    // cannot be.
    SetItemInfo(itemIndex, 0);
    if (!_rewardService)
        return;
    UpdateItemName(_rewardService->GetRewardNameKey(itemIndex));
    UpdateItemDesc(_rewardService->GetRewardDescKey(itemIndex), BuildDescValues(itemIndex));
}

void UI_ItemInfoPopupController::SetItemInfo(int itemIndex, int itemAmount)
{
    if (_view)
        _view->SetItemInfo(itemIndex, itemAmount);
}

void UI_ItemInfoPopupController::UpdateItemName(const std::string& nameKey)
{
    if (_view)
        _view->UpdateItemName(nameKey);
}

void UI_ItemInfoPopupController::UpdateItemDesc(
    const std::string& descKey, const std::optional<std::vector<float>>& values)
{
    if (_view)
        _view->UpdateItemDesc(descKey, values);
}

std::optional<std::vector<float>> UI_ItemInfoPopupController::BuildDescValues(int itemIndex)
{
    // Without the reward service the type counts as None, which leads to a description without
    // numbers.
    switch (_rewardService ? _rewardService->GetRewardType(itemIndex) : ERewardType::None) {
    case ERewardType::Spell:
        return BuildSpellDescValues(itemIndex);
    case ERewardType::Relic:
        return BuildRelicDescValues(itemIndex);
    default:
        return std::nullopt;
    }
}

std::optional<std::vector<float>> UI_ItemInfoPopupController::BuildSpellDescValues(int spellIndex) const
{
    // A spell row holds no numbers of its own here: its SkillIndex leads to the skill row whose
    // values are shown. A gap anywhere in that chain gives no values.
    const SpecRow<SpellData> spell = _specSpell ? _specSpell->GetSpellData(spellIndex) : SpecRow<SpellData> {};
    if (!spell || !_specSkill)
        return std::nullopt;
    const SpecRow<SkillData> skill = _specSkill->GetSkillData(spell->SkillIndex);
    if (!skill)
        return std::nullopt;
    return skill->Value;
}

std::optional<std::vector<float>> UI_ItemInfoPopupController::BuildRelicDescValues(int relicIdx)
{
    // The ordinary relic table is asked first and the idle table only when it has no row. A row
    // found with no base values ends the search, so the idle table is not tried for it.
    if (const SpecRow<RelicData> relic = _specRelic ? _specRelic->GetByRelicIdx(relicIdx) : SpecRow<RelicData> {}) {
        if (relic->BaseValue.empty())
            return std::nullopt;
        const int level = _userRelicModel ? _userRelicModel->GetLevel(relicIdx) : 0;
        // Levels 0 and 1 both show the base value, and each level above 1 adds one raise. With
        // base 10, raise 2.5 and level 5 there are 4 steps, so the text shows 20.
        const float steps = static_cast<float>(level >= 2 ? level - 1 : 0);
        std::vector<float> values(relic->BaseValue.size());
        for (size_t i = 0; i < values.size(); ++i) {
            // The raise list may be shorter than the base list; a value without a raise stays at
            // its base at every level.
            const float raise = i < relic->RaiseValue.size() ? relic->RaiseValue[i] : 0.0f;
            const float grown = raise * steps;
            values[i] = grown + relic->BaseValue[i];
        }
        return values;
    }
    const SpecRow<IdleRelicData> idle
        = _specIdleRelic ? _specIdleRelic->GetByRelicIdx(relicIdx) : SpecRow<IdleRelicData> {};
    if (!idle)
        return std::nullopt;
    // Idle relics show their base values as they stand; the player's level plays no part.
    return idle->BaseValue;
}

} // namespace Morvane::Template
