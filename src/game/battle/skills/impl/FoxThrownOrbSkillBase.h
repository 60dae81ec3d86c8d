#pragma once

#include "engine/base/CancellationSource.h"
#include "engine/base/Task.h"
#include "game/battle/skills/SkillInterfaces.h"
#include "game/battle/skills/families/ManaSkillBase.h"
#include "game/battle/skills/families/RowProjectileSkill.h"

#include <glm/vec3.hpp>
#include <memory>
#include <optional>
#include <vector>

namespace Morvane::Template {

/// The fox and nine-tail ultimates: when the gauge is full, after the skill's delay, one orb thrown at the attacked
/// enemy, or at where it stood when it has gone meanwhile, hitting up to a number of enemies with the skill's debuff.
class FoxThrownOrbSkillBase : public RowProjectileSkill<ManaSkillBase>, public IDebuffSkill {
public:
protected:
    virtual float CastDelay() const = 0;
    virtual int MaxHitIndex() const = 0; // the value that holds the most enemies hit
    /// What the orb's kind reads besides the damage and the debuff; none by default.
    virtual std::shared_ptr<const std::vector<float>> ThrowValues() const { return {}; }
    virtual void OnOrbManaActivate() { }

    void OnManaActivate() override;
    void OnDeactivate() override;
    void OnTriggerExecute(const Engine::Ref<IEnemy>& target) override;

private:
    void Throw(const Engine::Ref<IEnemy>& target, glm::vec3 fallback);
    Engine::Task<> ThrowAfterAsync(Engine::Ref<IEnemy> target, glm::vec3 fallback, Engine::CancellationToken token);

    std::optional<Engine::CancellationSource> _cts;
};

} // namespace Morvane::Template
