#pragma once

#include "game/battle/skills/families/PassiveSkillBase.h"
#include "lockstep/EntityHandle.h"

namespace Morvane::Template {

/// While equipped the hero's basic attacks go for the enemy with the most HP instead of the oldest one.
class HighestHpFocusSkill final : public PassiveSkillBase {
public:
    FIELDS(HighestHpFocusSkill)

protected:
    void OnEquip(const Engine::Ref<IUnit>& owner) override;
    void OnUnequip(const Engine::Ref<IUnit>& owner) override;

private:
    void SendTargetMode(int32_t mode) const;

    Lockstep::EntityHandle _entity;
};

} // namespace Morvane::Template
