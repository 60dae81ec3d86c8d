#pragma once

#include "game/battle/skills/SkillInterfaces.h"
#include "game/battle/skills/families/PassiveSkillBase.h"
#include "game/battle/units/common/IUnit.h"

namespace Morvane::Template {

class EnemyEventChannel;
class IEnemyService;
class UnitBuffHandler;

/// The more enemies alive, the stronger the hero: an attack buff per living enemy, none while the field is empty.
/// Values: 0 attack increase per living enemy in percent.
class SwarmFrenzySkill final : public PassiveSkillBase, public IBuffSkill, public IUnit {
public:
    FIELDS(SwarmFrenzySkill)

    void RefreshBuff();
    BuffInfo GetBuffInfo() const override;

    Engine::Ref<Engine::Node> GetTransform() const override { return NodeRef(); }
    Engine::Ref<Engine::Node> GetFirePoint() const override { return NodeRef(); }

protected:
    void OnPassiveActivate() override;
    void OnEquip(const Engine::Ref<IUnit>& owner) override;
    void OnUnequip(const Engine::Ref<IUnit>& owner) override;

private:
    void HandleAliveEnemyCountChanged(const int32_t& count) { RefreshBuff(); }
    int AliveEnemies() const;

    float _rate = 0.0f;
    Engine::Ref<EnemyEventChannel> _enemyEventChannel;
    Engine::Ref<UnitBuffHandler> _buffHandler;
    Engine::Ref<IEnemyService> _enemyService;
};

} // namespace Morvane::Template
