#pragma once

#include "engine/base/CancellationSource.h"
#include "engine/base/Task.h"
#include "game/battle/skills/SkillInterfaces.h"
#include "game/battle/skills/buffs/BuffInfo.h"
#include "game/battle/skills/buffs/BuffTargetResolver.h"
#include "game/battle/skills/families/ManaSkillBase.h"
#include "game/battle/units/common/IUnit.h"

#include <optional>

namespace Morvane::Template {

class EffectEventChannel;

/// The ember fox's ultimate: pours mana into the mana skills of every unit around it, its own included, and raises
/// the attack of the magical heroes among them for a while; every client does the same from the mana trigger.
/// Values: 0 mana given, 1 seconds of the attack buff, 2 attack bonus of magical heroes in percent.
class SuperManaBuffSkill final : public ManaSkillBase, public IBuffSkill, public IAreaSkill, public IUnit {
public:
    FIELDS(SuperManaBuffSkill, _areaRadius, _manaRecoverEffectType)

    BuffInfo GetBuffInfo() const override;
    float AreaRadius() const override { return _areaRadius; }
    /// The two area steps, for callers outside the trigger.
    void ApplyAreaEffects();
    Engine::Ref<Engine::Node> GetTransform() const override { return NodeRef(); }
    Engine::Ref<Engine::Node> GetFirePoint() const override { return NodeRef(); }

protected:
    void OnManaActivate() override;
    void OnDeactivate() override;
    void OnTriggerExecute(const Engine::Ref<IEnemy>& target) override;
    void OnRemoteTriggerReceived() override { ApplyAreaEffects(); }

private:
    void RecoverNearbyMana();
    void ApplyMagicDamageBuff();
    void RemoveBuffFromAllHeroes();
    Engine::Task<> ExpireAfterAsync(Engine::CancellationToken token);

    float _areaRadius = 2.0f; // world units
    EEffectType _manaRecoverEffectType = EEffectType::Effect_Skill_Jinny_Buff;
    int _manaRecoverAmount = 0;
    float _buffDuration = 0.0f;
    float _damageBuffRate = 0.0f;
    BuffTargetResolver _resolver;
    std::optional<Engine::CancellationSource> _buffExpireCts;
    Engine::Ref<EffectEventChannel> _effectEventChannel;
};

} // namespace Morvane::Template
