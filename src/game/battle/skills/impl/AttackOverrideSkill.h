#pragma once

#include "game/battle/skills/families/PassiveSkillBase.h"

namespace Morvane::Template {

/// A passive with no effect of its own: a hero lists it where its form's basic attack is drawn elsewhere.
class AttackOverrideSkill final : public PassiveSkillBase {
public:
    FIELDS(AttackOverrideSkill)

protected:
    void OnEquip(const Engine::Ref<IUnit>& owner) override { }
    void OnUnequip(const Engine::Ref<IUnit>& owner) override { }
};

} // namespace Morvane::Template
