#pragma once

#include "engine/base/CancellationSource.h"
#include "engine/base/Task.h"
#include "game/battle/skills/SkillInterfaces.h"
#include "game/battle/skills/families/PassiveSkillBase.h"
#include "game/battle/skills/families/RowProjectileSkill.h"

#include <optional>

namespace Morvane::Template {

/// A whirlwind rises around the hero when it is placed and, by chance, whenever it starts to move. Values: 0 chance
/// per move start in percent, 1 damage rate in percent.
class WhirlwindSkill final : public RowProjectileSkill<PassiveSkillBase> {
public:
    FIELDS(WhirlwindSkill, _summonFireDelay)

protected:
    void OnEquip(const Engine::Ref<IUnit>& owner) override { }
    void OnUnequip(const Engine::Ref<IUnit>& owner) override { }
    void OnPostInitialize() override;
    void OnPassiveDeactivate() override;
    void OnUpdate() override;

private:
    Engine::Task<> PlacementWhirlwindAsync(Engine::CancellationToken token);
    void FireWhirlwind();

    float _summonFireDelay = 0.5f; // seconds of game time
    Engine::Ref<HeroController> _hero;
    bool _movementArmed = false;
    bool _wasMoving = false;
    std::optional<Engine::CancellationSource> _cts;
};

} // namespace Morvane::Template
