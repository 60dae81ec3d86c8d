#pragma once

#include "game/battle/skills/families/PassiveSkillBase.h"

namespace Morvane::Template {

class GlobalDefenseReductionService;

/// Lowers the defence of the enemies on the owner's side while equipped; a captain spell's aura grows with the copies
/// held. Values: 0 defence reduction per copy, as a fraction.
class DefenseAuraSkill final : public PassiveSkillBase {
public:
    FIELDS(DefenseAuraSkill)

    void OnSpellCountChanged(int count) override;

protected:
    void OnPassiveActivate() override { _reductionPerCopy = GetSkillLevelValue(0); }
    void OnEquip(const Engine::Ref<IUnit>& owner) override { SetReduction(_reductionPerCopy); }
    void OnUnequip(const Engine::Ref<IUnit>& owner) override { SetReduction(0.0f); }

private:
    void SetReduction(float amount);

    float _reductionPerCopy = 0.0f;
    Engine::Ref<GlobalDefenseReductionService> _service;
};

} // namespace Morvane::Template
