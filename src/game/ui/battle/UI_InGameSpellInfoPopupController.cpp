/*
 * Shows one spell's details and keeps its attack and cooldown current while the popup is enabled.
 * SetSpellData picks the spell, stores its index and base cooldown, and fills the whole view from
 * the spec tables. After that, events redraw only what they can change: upgrades and buffs the
 * attack, a change in the held spells the cooldown. Both redraws work from the stored index, so
 * they depend on SetSpellData having run.
 */
#include "game/ui/battle/UI_InGameSpellInfoPopupController.h"

#include "engine/base/AsciiCase.h"
#include "engine/scene/ComponentRegistry.h"
#include "game/battle/rules/stats/StatCalculator.h"
#include "game/core/channels/PlayerEventChannel.h"
#include "game/core/events/EventHub.h"
#include "game/core/patterns/GlobalServiceLocator.h"
#include "game/player/UserDataManager.h"
#include "game/player/models/UserInGameModel.h"
#include "game/tables/ISpecDataService.h"
#include "game/tables/hero/SpecData_Skill.h"
#include "game/tables/spell/SpecData_Spell.h"
#include "game/tables/spell/SpecData_SpellInfo.h"
#include "game/ui/battle/UI_InGameSpellInfoPopupView.h"

#include <algorithm>
#include <stdexcept>

namespace Morvane::Template {

REGISTER_COMPONENT(UI_InGameSpellInfoPopupController);

void UI_InGameSpellInfoPopupController::OnCreate()
{
    PopupBase::OnCreate();
    GlobalServiceLocator& services = GlobalServiceLocator::Instance();
    // Tables, model and calculator may each be absent. The methods below check for that and use a
    // fallback or skip the part concerned.
    if (const auto tables = services.Get<ISpecDataService>()) {
        _specSpell = tables->GetSpecData<SpecData_Spell>();
        _specSpellInfo = tables->GetSpecData<SpecData_SpellInfo>();
        _specSkill = tables->GetSpecData<SpecData_Skill>();
    }
    if (const auto data = services.Get<UserDataManager>())
        _userInGameModel = data->UserInGameModel();
    _statCalculator = services.Get<StatCalculator>();
    _playerEventChannel = EventHub::Instance()->GetEvent<PlayerEventChannel>();
}

void UI_InGameSpellInfoPopupController::OnEnable()
{
    PopupBase::OnEnable();
    if (_userInGameModel) {
        _userInGameModel->OnUpgradeLevelChanged.Subscribe(
            this, &UI_InGameSpellInfoPopupController::HandleUpgradeLevelChanged);
        _userInGameModel->OnSpellChanged.Subscribe(this, &UI_InGameSpellInfoPopupController::HandleSpellChanged);
    }
    if (_playerEventChannel)
        _playerEventChannel->OnSpellBuffEffectChanged.Subscribe(
            this, &UI_InGameSpellInfoPopupController::HandleSpellBuffEffectChanged);
}

// Must undo exactly what OnEnable subscribed, or handlers would pile up each time the popup is
// shown again.
void UI_InGameSpellInfoPopupController::OnDisable()
{
    PopupBase::OnDisable();
    if (_userInGameModel) {
        _userInGameModel->OnUpgradeLevelChanged.Unsubscribe(
            this, &UI_InGameSpellInfoPopupController::HandleUpgradeLevelChanged);
        _userInGameModel->OnSpellChanged.Unsubscribe(this, &UI_InGameSpellInfoPopupController::HandleSpellChanged);
    }
    if (_playerEventChannel)
        _playerEventChannel->OnSpellBuffEffectChanged.Unsubscribe(
            this, &UI_InGameSpellInfoPopupController::HandleSpellBuffEffectChanged);
}

void UI_InGameSpellInfoPopupController::SetSpellData(int spellIndex)
{
    const auto spell = _specSpell ? _specSpell->GetSpellData(spellIndex) : SpecRow<SpellData>();
    // Thrown before any field is written, so after an unknown index the popup still holds the
    // previous spell. A spell table that is absent ends here too.
    if (!spell)
        throw std::out_of_range("the spell info popup was given spell " + std::to_string(spellIndex)
            + ", which the spell table does not hold");
    // Index and base cooldown must be stored before UpdateAttack and UpdateCooldown run, as both
    // read them. They are stored even without a view, so GetFinalCooldown works for the new spell.
    _currentSpellIndex = spellIndex;
    _currentBaseCooldown = spell->CoolDown;
    if (!_view)
        return;
    _view->UpdateIcon(spell->IconKey);
    _view->UpdateNameText(spell->NameKey);
    UpdateAttack();
    UpdateCooldown();
    // An unknown grade leaves the grade text as it was.
    if (const auto grade
        = _specSpellInfo ? _specSpellInfo->GetSpellInfoByGrade(spell->SpellGrade) : SpecRow<SpellInfoData>())
        _view->UpdateGradeText(grade->LocalKey, grade->Color);
    _view->UpdateType(GetElementSprite(spell->SpellElement), BuildElementLocalKey(spell->SpellElement));
    const auto skill = _specSkill ? _specSkill->GetSkillData(spell->SkillIndex) : SpecRow<SkillData>();
    // The skill's value is passed along with the description when the spell's skill is found.
    // Otherwise the description is set by its key alone.
    if (skill)
        _view->UpdateDescriptionText(spell->DescKey, skill->Value);
    else
        _view->UpdateDescriptionText(spell->DescKey);
}

void UI_InGameSpellInfoPopupController::UpdateAttack()
{
    // A negative index counts as no spell chosen, and nothing is drawn.
    if (!_view || _currentSpellIndex < 0)
        return;
    const int64_t base = _statCalculator ? _statCalculator->GetOutGameSpellAttack(_currentSpellIndex, -1) : 0;
    const int64_t final = _statCalculator ? _statCalculator->GetInGameSpellDisplayAttack(_currentSpellIndex, -1) : 0;
    // The view gets the base and the bonus on top as two numbers: a base of 100 and an in-game
    // attack of 130 give 100 and 30. If the in-game value is lower, say 80, the bonus is held at 0
    // and does not go negative.
    _view->UpdateAttackText(base, std::max<int64_t>(0, final - base));
}

void UI_InGameSpellInfoPopupController::UpdateCooldown()
{
    if (_view && _currentSpellIndex >= 0)
        _view->UpdateCooldownText(GetFinalCooldown());
}

// Applies the calculator's multiplier for the spell's element to the cooldown that
// GetActualCooldown has already split by copies. A base of 12 seconds with 3 copies is 4 seconds,
// and a multiplier of 0.5 brings it to 2. Without a calculator or table row the multiplier is 1.
float UI_InGameSpellInfoPopupController::GetFinalCooldown() const
{
    const auto spell = _specSpell ? _specSpell->GetSpellData(_currentSpellIndex) : SpecRow<SpellData>();
    const float multiplier
        = _statCalculator && spell ? _statCalculator->GetSpellAttackSpeedMultiplier(-1, spell->SpellElement) : 1.0f;
    return GetActualCooldown() * multiplier;
}

float UI_InGameSpellInfoPopupController::GetActualCooldown() const
{
    // Starts at 1 and is replaced only by a count above 0, so a spell that is not held shows its
    // full base cooldown and the division is never by 0.
    int copies = 1;
    if (_userInGameModel)
        if (const auto held = _userInGameModel->GetSpellByIndex(_currentSpellIndex); held && held->TotalCount() > 0)
            copies = held->TotalCount();
    return _currentBaseCooldown / static_cast<float>(copies);
}

// The sprite is found by the element's position in Elements, not by its enum value, so
// _elementSprites must be filled in the same order as Elements. An element not listed, or one past
// the end of the sprites, gives an empty string.
std::string UI_InGameSpellInfoPopupController::GetElementSprite(ESpellElement element) const
{
    const auto found = std::find(Elements.begin(), Elements.end(), element);
    if (found == Elements.end())
        return {};
    const auto position = static_cast<size_t>(found - Elements.begin());
    return position < _elementSprites.size() ? _elementSprites[position] : std::string();
}

std::string UI_InGameSpellInfoPopupController::BuildElementLocalKey(ESpellElement element)
{
    const auto value = static_cast<int32_t>(element);
    // Here the enum value itself is the index, unlike in GetElementSprite, so the order of
    // ElementLocalKeys must follow the enum's values. The range check also keeps a negative value
    // from being turned into a huge index.
    if (value >= 0 && value < static_cast<int32_t>(ElementLocalKeys.size()))
        return ElementLocalKeys[static_cast<size_t>(value)];
    // A value without a name reads as its number.
    const auto name = Engine::EnumName(element);
    // A value of 42 with neither a key nor a name becomes "spell_element_42".
    return "spell_element_" + Engine::ToLowerAscii(name ? std::string(*name) : std::to_string(value));
}

// Which upgrade rose and to what level is ignored: the attack is simply worked out again from the
// calculator.
void UI_InGameSpellInfoPopupController::HandleUpgradeLevelChanged(const EInGameUpgradeType&, const int&)
{
    UpdateAttack();
}

void UI_InGameSpellInfoPopupController::HandleSpellChanged(const int& spellIndex)
{
    // The number of copies held divides the cooldown, so only a change to the shown spell matters
    // here.
    if (spellIndex == _currentSpellIndex)
        UpdateCooldown();
}

// The flag is not used, as the recalculated attack is drawn the same way whether a buff starts or
// ends.
void UI_InGameSpellInfoPopupController::HandleSpellBuffEffectChanged(const int32_t& spellIndex, const bool&)
{
    if (spellIndex == _currentSpellIndex)
        UpdateAttack();
}

} // namespace Morvane::Template
