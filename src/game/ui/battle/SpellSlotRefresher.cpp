/*
 * Brings board slots and line totals in line with the held spells. ApplyChange handles one spell:
 * slot state, effects, cooldown, then its line's total. RefreshAll redraws whole lines without
 * touching cooldowns or playing effects. Both write the cached totals before ShowLineTotal reads
 * them.
 */
#include "game/ui/battle/SpellSlotRefresher.h"

#include "game/battle/rules/economy/SpellMergeService.h"
#include "game/battle/rules/stats/StatCalculator.h"
#include "game/player/models/UserInGameModel.h"
#include "game/tables/spell/SpecData_Spell.h"
#include "game/ui/battle/UI_SpellBoardLineView.h"
#include "game/ui/battle/UI_SpellBoardSlotView.h"
#include "game/ui/battle/UI_SpellBoardView.h"

namespace Morvane::Template {

SpellSlotRefresher::SpellSlotRefresher(std::shared_ptr<SpecData_Spell> specSpell,
    Engine::Ref<UserInGameModel> userInGameModel, Engine::Ref<UI_SpellBoardView> boardView,
    SpellMergeService* mergeService, Engine::Ref<StatCalculator> statCalculator)
    : _specSpell(std::move(specSpell))
    , _userInGameModel(std::move(userInGameModel))
    , _boardView(std::move(boardView))
    , _mergeService(mergeService)
    , _statCalculator(std::move(statCalculator))
{
}

Engine::Ref<UI_SpellBoardSlotView> SpellSlotRefresher::SlotOf(ESpellElement element, ESpellGrade grade) const
{
    if (!_boardView)
        return {};
    const auto line = _boardView->GetLine(element);
    // Slots count from 0 while the grade values used here start one higher, so grade value 3 is
    // slot 2.
    return line ? line->GetSlot(static_cast<int32_t>(grade) - 1) : Engine::Ref<UI_SpellBoardSlotView>();
}

void SpellSlotRefresher::RefreshSlotState(ESpellElement element, ESpellGrade grade)
{
    const auto slot = SlotOf(element, grade);
    if (!slot)
        return;
    const auto spell = _specSpell ? _specSpell->GetSpellByElementAndGrade(element, grade) : SpecRow<SpellData>();
    // An element and grade without a spell row blanks the slot, so that no merge mark or grant
    // count stays from before.
    if (!spell) {
        slot->SetInactive();
        slot->SetMergeAvailable(false);
        slot->SetSpellGrantCount(0);
        return;
    }
    const std::optional<UserInGameSpellData> held
        = _userInGameModel ? _userInGameModel->GetSpellByIndex(spell->SpellIndex) : std::nullopt;
    const int32_t draws = held ? held->_drawCount : 0;
    const int32_t locked = held ? held->_lockedCount : 0;
    // Locked copies alone keep the slot active: 0 draws and 2 locked give SetActive(0) and a grant
    // count of 2.
    if (draws > 0 || locked > 0)
        slot->SetActive(draws);
    else
        slot->SetInactive();
    slot->SetSpellGrantCount(locked);
    slot->SetMergeAvailable(_mergeService && _mergeService->CanMerge(spell->SpellIndex));
}

void SpellSlotRefresher::ApplyChange(int32_t spellIndex, bool skipAcquireEffect)
{
    const auto spell = _specSpell ? _specSpell->GetSpellData(spellIndex) : SpecRow<SpellData>();
    if (!spell)
        return;
    // State comes before effects, so the pop plays on a slot that already shows the new count.
    RefreshSlotState(spell->SpellElement, spell->SpellGrade);
    const auto slot = SlotOf(spell->SpellElement, spell->SpellGrade);
    if (!slot)
        return;
    const std::optional<UserInGameSpellData> held
        = _userInGameModel ? _userInGameModel->GetSpellByIndex(spellIndex) : std::nullopt;
    if (!skipAcquireEffect && held && held->_drawCount > 0) {
        slot->PlayPopTween();
        slot->PlayAcquireEffect();
    }
    // The cooldown uses TotalCount(), while the line total below adds up draw counts only. A spell
    // no longer held passes 0 and stops its cooldown.
    UpdateCooldown(*slot, spell->CoolDown, held ? held->TotalCount() : 0, spell->SpellElement);
    const auto element = static_cast<size_t>(spell->SpellElement);
    // The total is counted anew instead of adjusted by a difference, so applying the same change
    // twice gives the same number.
    if (element < _lineTotals.size())
        _lineTotals[element] = CalculateLineTotalCount(spell->SpellElement);
    ShowLineTotal(spell->SpellElement);
}

void SpellSlotRefresher::UpdateCooldown(
    UI_SpellBoardSlotView& slot, float baseCooldown, int32_t count, ESpellElement element)
{
    // Also keeps the division below from meeting a zero count.
    if (count < 1) {
        slot.StopCooldown();
        return;
    }
    const float multiplier = _statCalculator ? _statCalculator->GetSpellAttackSpeedMultiplier(-1, element) : 1.0f;
    // More copies shorten the wait: a base of 6, a multiplier of 0.5 and 3 copies give 0.5 * 6 / 3
    // = 1.
    const float duration = multiplier * baseCooldown / static_cast<float>(count);
    // A running cooldown gets a new duration instead of a new start, so a gained copy does not
    // restart it. A duration of zero or less is not passed to a running one.
    if (!slot.IsCooldownActive())
        slot.StartCooldown(duration);
    else if (duration > 0)
        slot.UpdateCooldownDuration(duration);
}

void SpellSlotRefresher::RecalculateAllLineTotals()
{
    // Zeroed before the early return, so a missing model or table leaves zeros and not old totals.
    _lineTotals.fill(0);
    if (!_userInGameModel || !_specSpell)
        return;
    for (const UserInGameSpellData& held : _userInGameModel->GetAllSpells()) {
        const auto spell = _specSpell->GetSpellData(held._spellIndex);
        if (!spell)
            continue;
        const auto element = static_cast<int32_t>(spell->SpellElement);
        // The element is an array index here, so a value outside the array is skipped rather than
        // written past its ends.
        if (element < 0 || element >= static_cast<int32_t>(_lineTotals.size()))
            continue;
        _lineTotals[static_cast<size_t>(element)] += held._drawCount;
    }
}

// Counts one element by going through the held spells; spells without a table row add nothing.
// Unlike RecalculateAllLineTotals it leaves the cache alone, and the caller stores the result.
int32_t SpellSlotRefresher::CalculateLineTotalCount(ESpellElement element) const
{
    int32_t total = 0;
    if (!_userInGameModel || !_specSpell)
        return total;
    for (const UserInGameSpellData& held : _userInGameModel->GetAllSpells()) {
        const auto spell = _specSpell->GetSpellData(held._spellIndex);
        if (spell && spell->SpellElement == element)
            total += held._drawCount;
    }
    return total;
}

int32_t SpellSlotRefresher::LineTotal(ESpellElement element) const
{
    // A negative value becomes a huge size_t, so the one upper check covers both ends and such an
    // element reads as 0.
    const auto index = static_cast<size_t>(element);
    return index < _lineTotals.size() ? _lineTotals[index] : 0;
}

void SpellSlotRefresher::ShowLineTotal(ESpellElement element)
{
    if (!_boardView)
        return;
    if (const auto line = _boardView->GetLine(element))
        line->SetTotalCount(LineTotal(element));
}

void SpellSlotRefresher::RefreshAll(std::span<const ESpellElement> elements, std::span<const ESpellGrade> grades)
{
    // Must come before the loop, because ShowLineTotal reads the cache and does not count.
    RecalculateAllLineTotals();
    for (const ESpellElement element : elements) {
        const auto line = _boardView ? _boardView->GetLine(element) : Engine::Ref<UI_SpellBoardLineView>();
        if (line)
            line->SetEnhanceLevel(0); // the line's level is not shown by this board
        for (const ESpellGrade grade : grades)
            RefreshSlotState(element, grade);
        ShowLineTotal(element);
    }
}

} // namespace Morvane::Template
