#pragma once

#include "game/battle/skills/impl/ChanceStrikeSkillBase.h"

namespace Morvane::Template {

class ManaSkillBase;

/// By chance at a basic attack, a punch flies at the target and refills the hero's mana skill. Values: 2 mana
/// refilled (truncated).
class CatPunchSkill final : public ChanceStrikeSkillBase {
public:
    FIELDS(CatPunchSkill)

protected:
    void OnPostInitialize() override;
    void OnTriggerExecute(const Engine::Ref<IEnemy>& target) override;

private:
    Engine::Ref<ManaSkillBase> _ownerManaSkill;
};

} // namespace Morvane::Template
