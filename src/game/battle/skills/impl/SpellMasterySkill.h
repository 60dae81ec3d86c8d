#pragma once

#include "game/battle/skills/families/PassiveSkillBase.h"
#include "game/tables/enums/ESpellElement.h"

namespace Morvane::Template {

/// While the hero is in play, its player's spells of one element deal more damage. Value 0: the extra damage of
/// those spells, percent.
class SpellMasterySkill final : public PassiveSkillBase {
public:
    FIELDS(SpellMasterySkill, _element)

protected:
    void OnEquip(const Engine::Ref<IUnit>& owner) override;
    void OnUnequip(const Engine::Ref<IUnit>& owner) override;

private:
    ESpellElement _element = ESpellElement::Lightning;
};

} // namespace Morvane::Template
