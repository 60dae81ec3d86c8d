/*
 * Fills a grid of spells, element by grade, with one player's copies and paints each cell with its
 * grade's background. Creation fetches the tables and the background keys; SetPartnerPlayerIndex
 * then sets the title, reads the counts and paints again. The counts are a snapshot taken in that
 * call, so later changes in the simulation show only when it is called again.
 */
#include "game/ui/battle/popups/UI_InGamePartnerSpellPopupController.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"
#include "engine/ui/Label.h"
#include "game/battle/rules/QuantumViewFrame.h"
#include "game/battle/rules/view/ViewPositionHelper.h"
#include "game/core/patterns/GlobalServiceLocator.h"
#include "game/tables/ISpecDataService.h"
#include "game/tables/spell/SpecData_Spell.h"
#include "game/tables/spell/SpecData_SpellInfo.h"
#include "game/ui/battle/popups/UI_InGamePartnerSpellPopupView.h"
#include "lockstep/Frame.h"
#include "simulation/state/SpellSlotComponent.h"

namespace Morvane::Template {
REGISTER_COMPONENT(UI_InGamePartnerSpellPopupController);

void UI_InGamePartnerSpellPopupController::OnCreate()
{
    if (const auto tables = GlobalServiceLocator::Instance().Get<ISpecDataService>()) {
        _specSpell = tables->GetSpecData<SpecData_Spell>();
        _specSpellInfo = tables->GetSpecData<SpecData_SpellInfo>();
    }
    // Has to come after the tables are fetched, since it reads the keys from them.
    LoadGradeBackgrounds();
}

void UI_InGamePartnerSpellPopupController::LoadGradeBackgrounds()
{
    // Sprites are drawn from the atlas by key, so the grades' backgrounds are known at once.
    for (size_t g = 0; g < Grades.size(); ++g)
        if (const auto info = _specSpellInfo ? _specSpellInfo->GetSpellInfoByGrade(Grades[g]) : nullptr)
            _gradeBackgrounds[g] = info->SpellSpriteKey;
    _backgroundsLoaded = true;
    ApplyBackgrounds();
}

void UI_InGamePartnerSpellPopupController::ApplyBackgrounds()
{
    if (!_backgroundsLoaded || !_view)
        return;
    // A background belongs to a grade, not a spell: the key at grade index 2 goes to cells (0,2),
    // (1,2) and (2,2). A grade without a key keeps whatever its cells show.
    for (size_t g = 0; g < Grades.size(); ++g)
        if (!_gradeBackgrounds[g].empty())
            for (size_t e = 0; e < Elements.size(); ++e)
                _view->SetSlotBackground(int(e), int(g), _gradeBackgrounds[g]);
}

void UI_InGamePartnerSpellPopupController::SetPartnerPlayerIndex(int32_t partnerPlayerIndex)
{
    // In a duel the other lanes are rivals, not partners.
    if (const Engine::Ref<Engine::Node> title = GetNode().Find("frame/titleBar/title"))
        if (const auto label = title->GetComponent<Engine::UI::Label>())
            label->SetText(ViewPositionHelper::IsPvpMode() ? "@rival_spell_title" : "@partner_spell_title");
    // Callers count slots from zero but the simulation's spell slots count players from one, so
    // slot 1 is looked up as player 2.
    RefreshGrid(partnerPlayerIndex + 1);
    // Repeats the pass made at creation, which does nothing while the view is not set.
    ApplyBackgrounds();
}

int32_t UI_InGamePartnerSpellPopupController::QuerySpellCount(int32_t playerIndex, int32_t spellIndex)
{
    const Lockstep::Frame* frame = QuantumViewFrame::Predicted();
    if (!frame)
        return 0;
    int32_t count = 0;
    bool found = false;
    frame->ForEach<SpellSlotComponent>([&](Lockstep::EntityHandle, const SpellSlotComponent& slot) {
        // The first matching slot wins. The loop still visits the remaining ones, and the flag
        // keeps them from overwriting the count, even when that count is 0.
        if (!found && slot.PlayerIndex == playerIndex && slot.SpellIndex == spellIndex) {
            count = slot.Count;
            found = true;
        }
    });
    return count;
}

void UI_InGamePartnerSpellPopupController::RefreshGrid(int32_t slotPlayerIndex)
{
    if (!_view)
        return;
    for (size_t e = 0; e < Elements.size(); ++e)
        for (size_t g = 0; g < Grades.size(); ++g) {
            const SpecRow<SpellData> spell
                = _specSpell ? _specSpell->GetSpellByElementAndGrade(Elements[e], Grades[g]) : SpecRow<SpellData>();
            // A missing table or row still goes to the view, as an empty row with count 0, so that
            // the cell does not keep the previous player's spell.
            const int32_t count = spell ? QuerySpellCount(slotPlayerIndex, spell->SpellIndex) : 0;
            _view->SetSlot(int(e), int(g), spell, count);
        }
}

} // namespace Morvane::Template
