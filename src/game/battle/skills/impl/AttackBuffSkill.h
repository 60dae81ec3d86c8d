#pragma once

#include "game/battle/skills/SkillInterfaces.h"
#include "game/battle/skills/families/PassiveSkillBase.h"
#include "game/battle/units/common/IUnit.h"

namespace Morvane::Template {

class IBuffService;

/// Raises the attack of every ally, in PvP only the owner's own; a captain spell's buff grows with the copies held.
/// Values: 0 attack increase in percent.
class AttackBuffSkill final : public PassiveSkillBase, public IBuffSkill, public IUnit {
public:
    FIELDS(AttackBuffSkill)

    void ApplyBuff(int count);
    void OnSpellCountChanged(int count) override;
    BuffInfo GetBuffInfo() const override;

    Engine::Ref<Engine::Node> GetTransform() const override { return NodeRef(); }
    Engine::Ref<Engine::Node> GetFirePoint() const override { return NodeRef(); }

protected:
    void OnPassiveActivate() override;
    void OnEquip(const Engine::Ref<IUnit>& owner) override { ApplyBuff(1); }
    void OnUnequip(const Engine::Ref<IUnit>& owner) override;

private:
    float _rate = 0.0f;
    Engine::Ref<IBuffService> _buffService;
};

} // namespace Morvane::Template
