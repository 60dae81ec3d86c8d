#pragma once

#include "game/battle/skills/families/PassiveSkillBase.h"
#include "game/battle/units/common/IUnit.h"

namespace Morvane::Template {

class GlobalSlowService;

/// While the dragon is on the field, every enemy in its owner's lane walks slower. Only the client with authority
/// over the slot lays the slow, so it counts once. Values: 0 slow in percent.
class DragonFearSkill final : public PassiveSkillBase, public IUnit {
public:
    FIELDS(DragonFearSkill)

    /// Lays the slow without the authority test.
    void Register() { SetSlow(_slowRate); }

    Engine::Ref<Engine::Node> GetTransform() const override { return NodeRef(); }
    Engine::Ref<Engine::Node> GetFirePoint() const override { return NodeRef(); }

protected:
    void OnPassiveActivate() override { _slowRate = GetSkillLevelValue(0) / 100.0f; }
    void OnEquip(const Engine::Ref<IUnit>& owner) override;
    void OnUnequip(const Engine::Ref<IUnit>& owner) override { SetSlow(0.0f); }
    void OnAuthorityChanged(bool isLocalOwner) override { SetSlow(isLocalOwner ? _slowRate : 0.0f); }

private:
    void SetSlow(float rate);

    float _slowRate = 0.0f;
};

} // namespace Morvane::Template
