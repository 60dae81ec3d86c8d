#pragma once

#include "game/battle/skills/SkillInterfaces.h"
#include "game/battle/skills/families/ProbabilitySkillBase.h"

namespace Morvane::Template {

class FlameOrbSkill;
class SpellSacrificeSkill;

/// Turns sacrifice stacks into extra base orbs of the hero's flame ring, and on each won roll adds one permanent
/// probability orb up to a cap. Values: 1 stacks per orb (below 2: 1), 2 chance in percent, 3 most probability orbs.
class BonusFireOrbSkill final : public ProbabilitySkillBase, public INonAnimatedSkill {
public:
    FIELDS(BonusFireOrbSkill)

    bool RequiresTarget() const override { return false; }

protected:
    float TriggerChance() const override { return _orbChance; }
    bool CanTrigger() const override { return _orbChance > 0.0f && _maxProbabilityOrbs > 0; }
    void OnTriggerExecute(const Engine::Ref<IEnemy>& target) override;
    void OnActivate() override;
    void OnPostInitialize() override;
    void OnDeactivate() override;

private:
    void HandleStackChanged(const int& stackCount);
    Engine::Ref<FlameOrbSkill> FlameOrbs();
    Engine::Ref<SpellSacrificeSkill> Sacrifice();

    int _stackPerOrb = 1;
    float _orbChance = 0.0f;
    int _maxProbabilityOrbs = 0;
    Engine::Ref<FlameOrbSkill> _flameOrbSkill;
    Engine::Ref<SpellSacrificeSkill> _sacrificeSkill;
};

} // namespace Morvane::Template
