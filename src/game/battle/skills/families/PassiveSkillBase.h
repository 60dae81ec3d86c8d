#pragma once

#include "game/battle/skills/BaseSkill.h"

namespace Morvane::Template {

/// On while equipped: equipped at activation, unequipped at deactivation. Basic attacks do not trigger it.
class PassiveSkillBase : public BaseSkill {
protected:
    virtual void OnEquip(const Engine::Ref<IUnit>& owner) = 0;
    virtual void OnUnequip(const Engine::Ref<IUnit>& owner) = 0;
    virtual void OnPassiveActivate() { }
    virtual void OnPassiveDeactivate() { }

    void OnActivate() override
    {
        OnPassiveActivate();
        OnEquip(_context.Owner);
    }
    void OnDeactivate() override
    {
        OnUnequip(_context.Owner);
        OnPassiveDeactivate();
    }
};

} // namespace Morvane::Template
