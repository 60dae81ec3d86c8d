/*
 * Declares a passive skill that is also a unit, so it can name itself as the source of the buff it
 * gives. It caches a rate and a count, from which the buff is computed on request.
 */
#pragma once

#include "game/battle/skills/SkillInterfaces.h"
#include "game/battle/skills/buffs/BuffInfo.h"
#include "game/battle/skills/families/PassiveSkillBase.h"
#include "game/battle/units/common/IUnit.h"

namespace Morvane::Template {

class OwnedSpellWatcher;
class UnitBuffHandler;

/// The hero's attack grows with every spell its player holds on the board. Value 0: attack per held spell, percent.
class SpellCountAttackSkill final : public PassiveSkillBase, public IBuffSkill, public IUnit {
public:
    FIELDS(SpellCountAttackSkill)

    BuffInfo GetBuffInfo() const override;
    int SpellCount() const noexcept { return _spellCount; }
    Engine::Ref<Engine::Node> GetTransform() const override { return NodeRef(); }
    Engine::Ref<Engine::Node> GetFirePoint() const override { return NodeRef(); }

protected:
    void OnPassiveActivate() override;
    void OnEquip(const Engine::Ref<IUnit>& owner) override;
    void OnUnequip(const Engine::Ref<IUnit>& owner) override;

private:
    void HandleSpellChanged();

    Engine::Owned<OwnedSpellWatcher> _spellWatcher;
    // A fraction, not percent: a level value of 2 is stored as 0.02.
    float _ratePerSpell = 0.0f;
    // Last total taken from the watcher; an equal total is skipped.
    int _spellCount = 0;
    // Found on the owner's node at equip and reset at unequip; empty if there was none.
    Engine::Ref<UnitBuffHandler> _buffHandler;
};

} // namespace Morvane::Template
