#pragma once

#include "game/battle/skills/BaseSkill.h"
#include "game/battle/skills/SkillInterfaces.h"
#include "game/battle/skills/families/RowProjectileSkill.h"
#include "game/battle/units/common/IUnit.h"

#include <vector>

namespace Morvane::Template {

class GlobalSlowService;

/// Slows its owner's whole lane, more for more copies of its spell, while it throws shots at random enemies in range.
/// It lays the slow in its own name. Values: 0 damage rate in percent, 1 slow per copy in percent, 2 most slow in
/// percent, 3 hit cap (read only from four values).
class SlowAuraSkill final : public RowProjectileSkill<BaseSkill>, public IPassiveSkill, public IUnit {
public:
    FIELDS(SlowAuraSkill)

    Engine::Ref<Engine::Node> GetTransform() const override { return NodeRef(); }
    Engine::Ref<Engine::Node> GetFirePoint() const override { return NodeRef(); }
    void OnSpellCountChanged(int count) override;
    void OnEquip(const Engine::Ref<IUnit>& owner) override { }
    void OnUnequip(const Engine::Ref<IUnit>& owner) override { ClearSlow(); }

protected:
    void OnExecute(const Engine::Ref<IEnemy>& target) override;
    void OnDeactivate() override { ClearSlow(); }

private:
    Engine::Ref<GlobalSlowService> SlowService() const;
    void ClearSlow();

    std::vector<Engine::Ref<IEnemy>> _rangeBuffer;
};

} // namespace Morvane::Template
