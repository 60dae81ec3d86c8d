#pragma once

#include "engine/base/OrderedMap.h"
#include "game/battle/skills/BaseSkill.h"
#include "game/battle/skills/SkillInterfaces.h"
#include "game/battle/skills/families/RowProjectileSkill.h"
#include "game/battle/units/common/RefIdentityLess.h"

namespace Morvane::Template {

/// A burning shot on the target; every enemy it burnt explodes when it dies, with the blast of its latest burn.
/// Values: 0 burn rate and 1 blast rate in percent of the final attack, 2 burn seconds, 3 hit cap (read only from four
/// values).
class BurnExplosionSkill final : public RowProjectileSkill<BaseSkill> {
public:
    FIELDS(BurnExplosionSkill, _explosionProjectileKey)

protected:
    void OnActivate() override;
    void OnExecute(const Engine::Ref<IEnemy>& target) override;
    void OnDeactivate() override { UnsubscribeAll(); }

private:
    /// One enemy's death callback, made once per enemy.
    class DeathWatch final : public Engine::Object {
    public:
        Engine::Ref<BurnExplosionSkill> Skill;
        Engine::Ref<IEnemy> Enemy;
        void OnDeath();
    };

    void SubscribeDeath(const Engine::Ref<IEnemy>& target, int64_t base);
    void HandleDeath(const Engine::Ref<IEnemy>& enemy);
    void UnsubscribeAll();

    std::string _explosionProjectileKey;
    Engine::OrderedMap<Engine::Ref<IEnemy>, Engine::Owned<DeathWatch>, RefIdentityLess> _deathHandlers;
    Engine::OrderedMap<Engine::Ref<IEnemy>, int64_t, RefIdentityLess> _explosionDamages;
};

} // namespace Morvane::Template
