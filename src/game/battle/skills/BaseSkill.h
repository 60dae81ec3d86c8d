#pragma once

#include "engine/base/Ref.h"
#include "engine/scene/Component.h"
#include "game/battle/projectiles/ProjectileRequest.h"
#include "game/battle/skills/IBuffAuthority.h"
#include "game/battle/skills/SkillContext.h"
#include "game/tables/hero/SpecData_Skill.h"
#include "lockstep/EntityHandle.h"
#include "lockstep/EventDispatcher.h"

#include <cstdint>
#include <glm/vec3.hpp>
#include <memory>
#include <string>
#include <vector>

namespace Engine {
class Node;
}

struct EventSkillInteractionEvent;

namespace Morvane::Template {

class HeroController;
class IAllyUnit;
class IEnemy;
class IEnemyService;
class IMapService;
struct DamageInfo;

/// A hero skill or a captain spell's effect: a pooled scene component that the skill factory activates for one owner
/// with its table row and the owner's context. Every client runs it; only the client with authority for the owner's
/// slot executes it, rolls its outcomes and sends commands. The hooks do nothing unless a family or a skill says so.
class BaseSkill : public Engine::Component, public IBuffAuthority {
public:
    FIELDS(BaseSkill)

    /// Called once by the factory right after the skill leaves the pool.
    void Activate(const SkillData& skillData, const SkillContext& context, const std::string& poolKey);
    /// All skills of the same hero exist now.
    void PostInitialize();
    void RefreshAuthority(bool isLocalOwner);
    /// Runs `OnExecute` on the authority only. The target may be absent.
    void Execute(const Engine::Ref<IEnemy>& target);
    /// Ends the active state; a second call does nothing more.
    void Deactivate();

    glm::vec3 GetFirePosition() const;
    DamageInfo CreateDamageInfo(int64_t damage) const;
    /// The effective parameter at `index`, 0 when there is none.
    float GetSkillLevelValue(int index) const;
    int SkillLevelValueLength() const;

    const SkillData& GetSkillData() const noexcept { return _skillData; }
    const SkillContext& Context() const noexcept { return _context; }
    const std::string& PoolKey() const noexcept { return _poolKey; }
    /// The row's values with every upgrade added; shared with nobody, built once at activation.
    const std::shared_ptr<const std::vector<float>>& EffectiveSkillValues() const noexcept { return _effectiveValue; }
    bool IsActivated() const noexcept { return _isActivated; }

    bool IsLocalAuthority() const override { return _context.IsLocalOwner; }
    virtual bool RequiresTarget() const { return true; }

    virtual void OnSpellCountChanged(int count) { }
    virtual void SetUIVisible(bool visible) { }

protected:
    virtual void OnRefreshFirePositionTeam(float directionY) { }
    virtual void OnAuthorityChanged(bool isLocalOwner) { }
    virtual void OnActivate() { }
    virtual void OnPostInitialize() { }
    virtual void OnExecute(const Engine::Ref<IEnemy>& target) { }
    virtual void OnDeactivate() { }

    void OnDestroy() override;

    /// trunc(rate x the owner's final attack), in single precision.
    int64_t SkillDamage(float rate) const;
    /// A local shot of this skill's projectile from its fire position, carrying the skill index so that peers see it.
    ProjectileRequest CreateProjectileRequest(int64_t damage) const;
    /// How a single strike's projectile reaches its enemy.
    enum class EStrikeDelivery { FireAtTarget, SpawnAtTarget };
    /// The skill's projectile with this damage (and debuff) at the target; nothing without a target or launcher.
    void StrikeTarget(const Engine::Ref<IEnemy>& target, int64_t damage, EStrikeDelivery delivery,
        const DebuffInfo* debuff = nullptr) const;
    /// A hit without a projectile, at the target's position, through its damage intake; nothing below 1 damage or for
    /// a target that takes none.
    void HitDirectly(const Engine::Ref<IEnemy>& target, int64_t damage) const;
    /// Enemies in the owner's lane in PvP, in every lane otherwise.
    int32_t EnemyLaneFilter() const;
    /// The scene's enemy service, or none.
    static Engine::Ref<IEnemyService> EnemyService();
    /// The enemy of the owner's lanes within `range` of the owner with the most current HP, the first spawned of a
    /// tie; none without one. `buffer` is the caller's scratch list.
    Engine::Ref<IEnemy> HighestHpEnemyInRange(float range, std::vector<Engine::Ref<IEnemy>>& buffer) const;
    /// The scene's map service, or none.
    static Engine::Ref<IMapService> MapService();
    /// The owner's world position; zero without an owner transform.
    glm::vec3 OwnerPosition() const;
    /// The owner's slot as a unit on a cell, -1 when it is none.
    int OwnerCellSlot() const;
    /// Starts loading the projectile's template in the background.
    void PreloadProjectile() const { PreloadKey(_skillData.ProjectileKey); }
    /// Starts loading a template in the background, so that its first use spawns without a load.
    static void PreloadKey(const std::string& key);
    /// The owner's projectile launcher; empty when the context has none.
    ProjectileManager* Projectiles() const { return _context.ProjectileManager.Get(); }
    /// The owner's hero view, or none for a captain or a unit that is no hero view.
    Engine::Ref<HeroController> OwnerHeroView() const;
    /// The owner hero's simulation entity; null without a hero view.
    Lockstep::EntityHandle OwnerEntity() const;

    /// Tells the simulation and the other clients an outcome of this skill: only on the authority and for an owner
    /// with a simulation entity.
    void SendSyncCommand(int32_t actionKind, int32_t payload) const;
    /// Starts or stops hearing the skill-interaction events of this skill on its owner's entity.
    void ListenSkillInteractions(bool listen);
    /// An interaction of this skill on the owner's entity; every client hears it, the sender too.
    virtual void HandleRemoteInteraction(const EventSkillInteractionEvent& interaction) { }

    Engine::Ref<Engine::Node> _firePosition; // optional: a child named "FirePosition" on the template
    SkillData _skillData;
    SkillContext _context;

private:
    void BuildEffectiveValues();
    void RefreshFirePositionTeam();
    void FollowOwnerFacing();
    void StopFollowingFacing();
    void ApplyFacing();

    bool _isActivated = false;
    std::shared_ptr<const std::vector<float>> _effectiveValue;
    std::string _poolKey;
    Engine::Ref<Engine::Node> _facingTargetRef;
    Engine::Ref<IAllyUnit> _facingOwner;
    float _cachedFacingSign = 0.0f;
    bool _subscribedToViewPosition = false;
    Lockstep::Subscription _interactionSubscription;
};

} // namespace Morvane::Template
