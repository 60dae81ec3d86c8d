/*
 * Registers an elemental damage bonus with the stat calculator on equip and withdraws it on
 * unequip, doing neither without a calculator.
 */
#include "game/battle/skills/impl/SpellMasterySkill.h"

#include "engine/scene/ComponentRegistry.h"
#include "game/battle/rules/stats/StatCalculator.h"

namespace Morvane::Template {

REGISTER_COMPONENT(SpellMasterySkill);

void SpellMasterySkill::OnEquip(const Engine::Ref<IUnit>& owner)
{
    if (const auto& calculator = _context.StatCalculator)
        calculator->RegisterSpellElementDamageBonus(
            this, _context.OwnerPlayerIndex, _element, GetSkillLevelValue(0) / 100.0f);
}

void SpellMasterySkill::OnUnequip(const Engine::Ref<IUnit>& owner)
{
    // The skill's own pointer is the registration key, so it must match the one passed on equip.
    if (const auto& calculator = _context.StatCalculator)
        calculator->UnregisterSpellElementDamageBonus(this);
}

} // namespace Morvane::Template
