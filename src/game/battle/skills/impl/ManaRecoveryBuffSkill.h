#pragma once

#include "game/battle/skills/SkillInterfaces.h"
#include "game/battle/skills/buffs/BuffInfo.h"
#include "game/battle/skills/families/PassiveSkillBase.h"
#include "game/battle/units/common/IUnit.h"

namespace Morvane::Template {

class IBuffService;

/// While its owner is in play, every allied mana skill charges faster; as a spell's skill, more for more copies. In
/// PvP it reaches only its owner's own units. Value 0: mana recovery per copy, percent.
class ManaRecoveryBuffSkill : public PassiveSkillBase, public IBuffSkill, public IUnit {
public:
    FIELDS(ManaRecoveryBuffSkill)

    BuffInfo GetBuffInfo() const override { return BuildBuff(1, false); }
    void OnSpellCountChanged(int count) override;
    Engine::Ref<Engine::Node> GetTransform() const override { return NodeRef(); }
    Engine::Ref<Engine::Node> GetFirePoint() const override { return NodeRef(); }

protected:
    void OnPassiveActivate() override;
    void OnEquip(const Engine::Ref<IUnit>& owner) override { Register(1); }
    void OnUnequip(const Engine::Ref<IUnit>& owner) override;

private:
    BuffInfo BuildBuff(int count, bool scopeToOwnerInPvp) const;
    void Register(int count);

    float _recoveryRate = 0.0f;
    Engine::Ref<IBuffService> _buffService;
};

/// The same ally-wide mana recovery, under the name a hero's well of mana goes by.
class ManaWellspringSkill final : public ManaRecoveryBuffSkill {
public:
    FIELDS(ManaWellspringSkill)
};

} // namespace Morvane::Template
