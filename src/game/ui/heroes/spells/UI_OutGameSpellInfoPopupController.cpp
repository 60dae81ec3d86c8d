/*
 * Fills the spell popup from the spec tables and the player's models, and carries out the
 * level-up. OnCreate looks up the services once, and the subscriptions last from enable to
 * disable. SetSpellIndex draws the fixed part of the spell and then the part that depends on
 * level, cards and cost. A tap on the view's button comes back through its event, is checked
 * against top level, cards and gold, and only then spends anything. The screen is not redrawn by
 * the level-up itself but by the model events this class listens to.
 */
#include "game/ui/heroes/spells/UI_OutGameSpellInfoPopupController.h"

#include "engine/scene/ComponentRegistry.h"
#include "game/battle/rules/stats/StatCalculator.h"
#include "game/core/channels/ToastEventChannel.h"
#include "game/core/events/EventHub.h"
#include "game/core/patterns/GlobalServiceLocator.h"
#include "game/core/sound/ISoundService.h"
#include "game/player/UserDataManager.h"
#include "game/player/models/UserCurrencyModel.h"
#include "game/player/spell/UserSpellModel.h"
#include "game/services/IRewardService.h"
#include "game/tables/ISpecDataService.h"
#include "game/tables/SpecDataManager.h"
#include "game/tables/hero/SpecData_Skill.h"
#include "game/tables/reward/SpecData_CurrencyDef.h"
#include "game/tables/spell/SpecData_Spell.h"
#include "game/tables/spell/SpecData_SpellInfo.h"
#include "game/tables/spell/SpecData_SpellUpgrade.h"
#include "game/ui/heroes/spells/UI_OutGameSpellInfoPopupView.h"
#include "game/ui/toolkit/EToastType.h"

#include <algorithm>

namespace Morvane::Template {

REGISTER_COMPONENT(UI_OutGameSpellInfoPopupController);

namespace {

/// The sprite at the position of `value` in `order`, empty when it is not listed or the sprites stop short.
template <typename T, size_t N>
std::string SpriteFor(const std::array<T, N>& order, const std::vector<std::string>& sprites, T value)
{
    // An unlisted value gives the end position, which the test below rejects before it indexes the
    // sprites. With Grades, Rare is at position 2, so a list of two sprites gives an empty string
    // and a list of three gives its last one.
    const auto found = std::find(order.begin(), order.end(), value);
    const auto position = static_cast<size_t>(found - order.begin());
    return found != order.end() && position < sprites.size() ? sprites[position] : std::string();
}

std::string ElementLocalKey(ESpellElement element)
{
    switch (element) {
    case ESpellElement::Fire:
        return "spell_element_fire";
    case ESpellElement::Water:
        return "spell_element_water";
    case ESpellElement::Lightning:
        return "spell_element_lightning";
    default:
        return "spell_element_none";
    }
}

} // namespace

void UI_OutGameSpellInfoPopupController::OnCreate()
{
    PopupBase::OnCreate();
    GlobalServiceLocator& services = GlobalServiceLocator::Instance();
    // Each lookup may come back empty, and the members then stay unset; the methods below test
    // them before use. Without the currency table both currency indices keep their 0.
    if (const auto tables = services.Get<ISpecDataService>()) {
        _specSpell = tables->GetSpecData<SpecData_Spell>();
        _specSpellInfo = tables->GetSpecData<SpecData_SpellInfo>();
        _specSpellUpgrade = tables->GetSpecData<SpecData_SpellUpgrade>();
        _specSkill = tables->GetSpecData<SpecData_Skill>();
        if (const auto currencies = tables->GetSpecData<SpecData_CurrencyDef>()) {
            _goldIndex = currencies->ConvertType(ECurrencyType::Gold);
            _awakeningPointIndex = currencies->ConvertType(ECurrencyType::AwakeningPoint);
        }
    }
    if (const auto data = services.Get<UserDataManager>()) {
        _userSpellModel = data->UserSpellModel();
        _userCurrencyModel = data->UserCurrencyModel();
    }
    _statCalculator = services.Get<StatCalculator>();
    _soundService = services.Get<ISoundService>();
    _rewardService = services.Get<IRewardService>();
    _toastEventChannel = EventHub::Instance()->GetEvent<ToastEventChannel>();
}

void UI_OutGameSpellInfoPopupController::OnEnable()
{
    PopupBase::OnEnable();
    if (_view)
        _view->OnUpgradeButton.Subscribe(this, &UI_OutGameSpellInfoPopupController::HandleUpgradeButton);
    // Level and card count share one handler, since either can change the progress, the cost and
    // the look of the button.
    if (_userSpellModel) {
        _userSpellModel->OnSpellLevelChanged.Subscribe(this, &UI_OutGameSpellInfoPopupController::HandleSpellChanged);
        _userSpellModel->OnSpellCardCountChanged.Subscribe(
            this, &UI_OutGameSpellInfoPopupController::HandleSpellChanged);
    }
    if (_userCurrencyModel)
        _userCurrencyModel->OnCurrencyChanged.Subscribe(
            this, &UI_OutGameSpellInfoPopupController::HandleCurrencyChanged);
}

void UI_OutGameSpellInfoPopupController::OnDisable()
{
    PopupBase::OnDisable();
    if (_view)
        _view->OnUpgradeButton.Unsubscribe(this, &UI_OutGameSpellInfoPopupController::HandleUpgradeButton);
    if (_userSpellModel) {
        _userSpellModel->OnSpellLevelChanged.Unsubscribe(this, &UI_OutGameSpellInfoPopupController::HandleSpellChanged);
        _userSpellModel->OnSpellCardCountChanged.Unsubscribe(
            this, &UI_OutGameSpellInfoPopupController::HandleSpellChanged);
    }
    if (_userCurrencyModel)
        _userCurrencyModel->OnCurrencyChanged.Unsubscribe(
            this, &UI_OutGameSpellInfoPopupController::HandleCurrencyChanged);
}

void UI_OutGameSpellInfoPopupController::SetSpellIndex(int spellIndex)
{
    _spellIndex = spellIndex;
    // The fixed part changes only with the spell, so currency changes redraw just the second part.
    RefreshStatic();
    RefreshAll();
}

int UI_OutGameSpellInfoPopupController::Level() const
{
    // Without a model the spell is shown at level 1, the same level whose upgrade row is then
    // looked up.
    return _userSpellModel ? _userSpellModel->GetSpellLevel(_spellIndex) : 1;
}

int UI_OutGameSpellInfoPopupController::MaxLevel(ESpellGrade grade) const
{
    return _specSpellUpgrade ? _specSpellUpgrade->GetMaxLevel(grade) : 0;
}

void UI_OutGameSpellInfoPopupController::RefreshStatic()
{
    // An unknown spell ends the refresh before any widget is touched, so the view keeps what it
    // showed before.
    const auto spell = _specSpell ? _specSpell->GetSpellData(_spellIndex) : SpecRow<SpellData>();
    if (!spell || !_view)
        return;
    _view->UpdateIcon(spell->IconKey);
    _view->UpdateName(spell->NameKey);
    _view->UpdateCooldown(spell->CoolDown);
    _view->UpdateElement(
        SpriteFor(Elements, _elementSprites, spell->SpellElement), ElementLocalKey(spell->SpellElement));
    const auto grade
        = _specSpellInfo ? _specSpellInfo->GetSpellInfoByGrade(spell->SpellGrade) : SpecRow<SpellInfoData>();
    _view->UpdateGrade(SpriteFor(Grades, _gradeSprites, spell->SpellGrade), grade ? grade->LocalKey : std::string());
    // The skill's values fill the placeholders of the description; without a skill row an empty
    // list is passed and the view sets the text alone.
    const auto skill = _specSkill ? _specSkill->GetSkillData(spell->SkillIndex) : SpecRow<SkillData>();
    _view->UpdateDescription(spell->DescKey, skill ? skill->Value : std::vector<float>());
}

void UI_OutGameSpellInfoPopupController::RefreshAll()
{
    const auto spell = _specSpell ? _specSpell->GetSpellData(_spellIndex) : SpecRow<SpellData>();
    if (!spell || !_view)
        return;
    const int level = Level();
    const int cards = _userSpellModel ? _userSpellModel->GetCardCount(_spellIndex) : 0;
    const int maxLevel = MaxLevel(spell->SpellGrade);
    // A top level of 0 means the grade has no upgrade rows, and the first test keeps that from
    // counting as maxed. With a top level of 10, level 9 is still open and level 10 is maxed.
    const bool isMax = maxLevel >= 1 && level >= maxLevel;
    // The row is keyed by the current level and holds the price of the step to the next one. At
    // the top level it stays empty, so need, gold and awakening points all become 0.
    const auto row = !isMax && _specSpellUpgrade ? _specSpellUpgrade->GetUpgradeData(spell->SpellGrade, level)
                                                 : SpecRow<SpellUpgradeData>();
    const int need = row ? row->CostMastery : 0;
    _view->UpdateLevel(level);
    _view->UpdateCardProgress(cards, need, isMax);
    _view->UpdateAttack(_statCalculator ? _statCalculator->GetOutGameSpellAttack(_spellIndex, -1) : 0);
    _view->UpdateUpgradeCost(row ? row->CostGold : 0, isMax);
    // Cards alone decide the look, not gold. With a need of 0, as at the top level, this is true
    // for any count from 0 up.
    _view->UpdateUpgradeButtonState(cards >= need);
    _view->UpdateAwakeningPoint(row ? row->AwakeningPoint : 0);
}

void UI_OutGameSpellInfoPopupController::HandleUpgradeButton()
{
    const auto spell = _specSpell ? _specSpell->GetSpellData(_spellIndex) : SpecRow<SpellData>();
    if (!spell || !_userSpellModel || !_userCurrencyModel)
        return;
    const int level = Level();
    const int maxLevel = MaxLevel(spell->SpellGrade);
    // The same test as in RefreshAll, repeated because the button still takes taps at the top
    // level. It comes before the row lookup so that the player gets a toast and not a silent
    // return.
    if (maxLevel >= 1 && level >= maxLevel) {
        if (_toastEventChannel)
            _toastEventChannel->RequestToastOpen(EToastType::Toast_Negative, "toast_awakening_upgrade_max", {});
        return;
    }
    const auto row
        = _specSpellUpgrade ? _specSpellUpgrade->GetUpgradeData(spell->SpellGrade, level) : SpecRow<SpellUpgradeData>();
    if (!row)
        return;
    // Cards are checked before gold: lacking both, the player sees the toast and the shop stays
    // closed. Nothing has been spent up to here, so each early return leaves the player's data as
    // it was.
    if (_userSpellModel->GetCardCount(_spellIndex) < row->CostMastery) {
        if (_toastEventChannel)
            _toastEventChannel->RequestToastOpen(EToastType::Toast_Negative, "toast_not_enough_currency", {});
        return;
    }
    if (_userCurrencyModel->GetCurrencyAmount(_goldIndex) < row->CostGold) {
        // The popup has its channel once the manager has set it up, so the opener is made on first use.
        if (!_shopOpener)
            _shopOpener.emplace(_popupEventChannel);
        _shopOpener->Open(EShopType::GoldShop);
        return;
    }
    // Both the gold and the card booking carry this label. Spell 12 going from level 3 to 4 gives
    // "UpgradeSpell_12|3->4".
    const std::string label = "UpgradeSpell_" + std::to_string(_spellIndex) + "|" + std::to_string(level) + "->"
        + std::to_string(level + 1);
    // The cost is widened to 64 bits and negated, since the model takes spending as a negative
    // addition.
    _userCurrencyModel->TryAddCurrencyAmount(_goldIndex, -static_cast<int64_t>(row->CostGold), label, __FILE__);
    if (_rewardService) {
        // Cards are taken as a reward with a negative count under the spell's own index. Clearing
        // before and after keeps this entry apart from other rewards collected in the same
        // service.
        _rewardService->Clear();
        _rewardService->AddReward(_spellIndex, -static_cast<int64_t>(row->CostMastery));
        _rewardService->SaveRewardData(label, __FILE__);
        _rewardService->Clear();
    }
    _userSpellModel->AddSpellLevel(_spellIndex, 1);
    // The row was read before the level rose, so the points granted are those the popup showed for
    // this step.
    GrantAwakeningPoint(row->AwakeningPoint);
    if (_soundService)
        _soundService->PlayAsync(ESoundType::SFX_Level_Up_Universal).Forget();
    if (_view)
        _view->PlayUpgradeEffect(spell->SpellElement);
}

void UI_OutGameSpellInfoPopupController::GrantAwakeningPoint(int points)
{
    // Many steps may grant nothing; a count of 0 returns here, before the reward service is
    // cleared or asked to show anything.
    if (points < 1 || !_rewardService)
        return;
    _rewardService->Clear();
    _rewardService->AddReward(_awakeningPointIndex, points);
    _rewardService->SaveAndShow("APPointReward_" + std::to_string(_spellIndex), true, __FILE__);
}

void UI_OutGameSpellInfoPopupController::HandleSpellChanged(const int& spellIndex)
{
    // The model reports changes of other spells too, and those do not alter this popup.
    if (spellIndex != _spellIndex)
        return;
    RefreshStatic();
    RefreshAll();
}

void UI_OutGameSpellInfoPopupController::HandleCurrencyChanged(const int& index, const int64_t&)
{
    // Gold is the one currency in the displayed cost, so changes of other currencies are passed
    // over.
    if (index == _goldIndex)
        RefreshAll();
}

} // namespace Morvane::Template
