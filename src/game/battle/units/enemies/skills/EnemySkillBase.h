#pragma once

#include "engine/base/CancellationSource.h"
#include "engine/base/Ref.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/Component.h"
#include "game/tables/stage/SpecData_EnemySkill.h"
#include "lockstep/EntityHandle.h"
#include "lockstep/EventDispatcher.h"

#include <memory>
#include <vector>

struct EnemySkillComponent;

namespace Morvane::Template {

class IEnemy;

/// Who carries an enemy skill: its view and its entity.
struct EnemySkillContext {
    Engine::Ref<IEnemy> Owner;
    Lockstep::EntityHandle Entity;
};

/// The view side of an enemy's special skill, on its own pooled template attached to the enemy view. The simulation
/// decides when it fires; a skill hears only its own entity's enemy-skill events, and everything it starts ends
/// with its activation.
class EnemySkillBase : public Engine::Component {
public:
    FIELDS(EnemySkillBase)

    const EnemySkillData& SkillData() const noexcept { return _skillData; }
    const EnemySkillContext& Context() const noexcept { return _context; }
    /// The current activation's token; a cancelled one when not activated.
    Engine::CancellationToken LifetimeToken() const;
    bool IsActivated() const noexcept { return _isActivated; }

    void Activate(EnemySkillData skillData, EnemySkillContext context);
    void Deactivate();
    /// `Value[index]` of the row; 0 when missing.
    float GetSkillValue(size_t index) const;
    static bool IsExecutionAuthority(int ownerPlayerIndex);
    /// Whether the running game has a player of this device.
    static bool HasLocalPlayer();
    /// The skill component of this skill's entity in the verified frame; none when the entity is not there.
    const EnemySkillComponent* VerifiedSkillComponent() const;

protected:
    virtual void OnActivate() { }
    virtual void OnDeactivate() { }
    void OnDestroy() override { Deactivate(); }

    /// Subscriptions to simulation events, dropped at deactivation.
    void Listen(Lockstep::Subscription subscription) { _subscriptions.push_back(std::move(subscription)); }
    bool IsMine(Lockstep::EntityHandle entity) const { return entity == _context.Entity; }

    EnemySkillData _skillData;
    EnemySkillContext _context;
    std::unique_ptr<Engine::CancellationSource> _lifetimeCts;
    bool _isActivated = false;

private:
    std::vector<Lockstep::Subscription> _subscriptions;
};

} // namespace Morvane::Template
