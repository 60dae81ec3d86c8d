#pragma once

#include "engine/base/Ref.h"
#include "game/tables/enums/ESpellElement.h"
#include "game/tables/enums/ESpellGrade.h"

#include <array>
#include <cstdint>
#include <memory>
#include <span>

namespace Morvane::Template {

class SpecData_Spell;
class SpellMergeService;
class StatCalculator;
class UI_SpellBoardSlotView;
class UI_SpellBoardView;
class UserInGameModel;

/// Turns the in-battle model's spells into the spell board's slots: copies, locked copies, merge marks, cooldown
/// rings and the lines' totals.
class SpellSlotRefresher final {
public:
    SpellSlotRefresher(std::shared_ptr<SpecData_Spell> specSpell, Engine::Ref<UserInGameModel> userInGameModel,
        Engine::Ref<UI_SpellBoardView> boardView, SpellMergeService* mergeService,
        Engine::Ref<StatCalculator> statCalculator);

    void RefreshSlotState(ESpellElement element, ESpellGrade grade);
    /// Refreshes the spell's slot; unless skipped, a held spell pops and plays its grade's acquire effect.
    void ApplyChange(int32_t spellIndex, bool skipAcquireEffect);
    void RefreshAll(std::span<const ESpellElement> elements, std::span<const ESpellGrade> grades);
    void UpdateCooldown(UI_SpellBoardSlotView& slot, float baseCooldown, int32_t count, ESpellElement element);
    void RecalculateAllLineTotals();
    int32_t CalculateLineTotalCount(ESpellElement element) const;
    int32_t LineTotal(ESpellElement element) const;

private:
    Engine::Ref<UI_SpellBoardSlotView> SlotOf(ESpellElement element, ESpellGrade grade) const;
    void ShowLineTotal(ESpellElement element);

    std::shared_ptr<SpecData_Spell> _specSpell;
    Engine::Ref<UserInGameModel> _userInGameModel;
    Engine::Ref<UI_SpellBoardView> _boardView;
    SpellMergeService* _mergeService;
    Engine::Ref<StatCalculator> _statCalculator;
    std::array<int32_t, 4> _lineTotals {};
};

} // namespace Morvane::Template
