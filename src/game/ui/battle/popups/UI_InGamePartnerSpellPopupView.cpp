/*
 * Turns an element and grade position into one slot of a flat list and hands it spell data or a
 * background.
 */
#include "game/ui/battle/popups/UI_InGamePartnerSpellPopupView.h"

#include "engine/scene/ComponentRegistry.h"
#include "game/tables/spell/SpecData_Spell.h"
#include "game/ui/battle/popups/UI_InGamePartnerSpellSlotView.h"

namespace Morvane::Template {
REGISTER_COMPONENT(UI_InGamePartnerSpellPopupView);

Engine::Ref<UI_InGamePartnerSpellSlotView> UI_InGamePartnerSpellPopupView::GetSlot(
    int elementIndex, int gradeIndex) const
{
    // Each index is checked by itself, because grade 6 of element 0 would otherwise land on
    // element 1, grade 0.
    if (elementIndex < 0 || elementIndex >= ElementCount || gradeIndex < 0 || gradeIndex >= GradeCount)
        return {};
    // Element 2, grade 3 is slot 2 * 6 + 3 = 15.
    const size_t index = size_t(elementIndex * GradeCount + gradeIndex);
    // A list shorter than the grid yields an empty reference, which the setters skip.
    return index < _slots.size() ? _slots[index] : Engine::Ref<UI_InGamePartnerSpellSlotView>();
}

void UI_InGamePartnerSpellPopupView::SetSlot(
    int elementIndex, int gradeIndex, const SpecRow<SpellData>& spellData, int32_t count)
{
    if (const auto slot = GetSlot(elementIndex, gradeIndex))
        slot->SetData(spellData, count);
}

void UI_InGamePartnerSpellPopupView::SetSlotBackground(int elementIndex, int gradeIndex, const std::string& sprite)
{
    if (const auto slot = GetSlot(elementIndex, gradeIndex))
        slot->SetBackground(sprite);
}

} // namespace Morvane::Template
