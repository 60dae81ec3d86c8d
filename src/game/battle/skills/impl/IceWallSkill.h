#pragma once

#include "engine/base/CancellationSource.h"
#include "engine/base/Task.h"
#include "game/battle/skills/BaseSkill.h"
#include "game/battle/skills/SkillInterfaces.h"
#include "game/battle/skills/buffs/BuffInfo.h"
#include "game/battle/skills/buffs/BuffTargetResolver.h"
#include "game/battle/skills/families/RowProjectileSkill.h"
#include "game/battle/units/common/IUnit.h"

#include <optional>
#include <vector>

namespace Morvane::Template {

class UnitBuffHandler;

/// An ice wall landing on the target that speeds up the attacks of the heroes next to its owner for a while; a new
/// wall restarts the one countdown for every hero either buffed. It lays the buff in its own name. Values: 0 damage
/// rate in percent, 1 buff seconds, 2 attack-speed increase in percent; the wall itself reads 3 to 5.
class IceWallSkill final : public RowProjectileSkill<BaseSkill>, public IBuffSkill, public IUnit {
public:
    FIELDS(IceWallSkill)

    BuffInfo GetBuffInfo() const override;
    Engine::Ref<Engine::Node> GetTransform() const override { return NodeRef(); }
    Engine::Ref<Engine::Node> GetFirePoint() const override { return NodeRef(); }

    void RemoveBuffFromAllHeroes();

protected:
    void OnExecute(const Engine::Ref<IEnemy>& target) override;
    void OnDeactivate() override;

private:
    void ApplyNearbyBuff();
    Engine::Task<> ExpireAfterAsync(float seconds, Engine::CancellationToken token);

    BuffTargetResolver _resolver;
    std::vector<Engine::Ref<UnitBuffHandler>> _buffedHandlers;
    std::optional<Engine::CancellationSource> _expiry;
};

} // namespace Morvane::Template
