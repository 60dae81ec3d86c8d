#pragma once

#include "engine/base/CancellationSource.h"
#include "engine/base/Ref.h"
#include "engine/base/Task.h"
#include "engine/reflect/GlmTypes.h"
#include "engine/scene/TemplateRef.h"
#include "game/battle/units/enemies/skills/BombMarkView.h"
#include "game/battle/units/enemies/skills/EnemySkillBase.h"
#include "game/core/effects/EEffectType.h"
#include "lockstep/EntityHandle.h"

#include <memory>
#include <optional>
#include <vector>

namespace Morvane::Template {

class EffectEventChannel;
class HeroController;
class IHeroService;
class IMapService;
class MapCell;
class SpecData_HeroDef;

/// Which hero carries the bomb. A transformation hands the bomb on to the new hero: directly, or, when the old hero
/// left by a despawn in the same tick, to a new hero of the owner with the same base hero.
class HeroBombTargetTracker {
public:
    explicit HeroBombTargetTracker(std::shared_ptr<SpecData_HeroDef> specHeroDef);

    Lockstep::EntityHandle Entity;

    bool IsTracking() const noexcept { return static_cast<bool>(Entity); }
    void Begin(Lockstep::EntityHandle entity, int heroIdx, int ownerSlot);
    void Clear();
    /// True when the tracked hero was the one despawned.
    bool HandleDespawned(Lockstep::EntityHandle entity, int32_t tick);
    /// True when the tracker took over `newEntity`; `playerIndex` is one-based.
    bool HandleTransformed(Lockstep::EntityHandle oldEntity, Lockstep::EntityHandle newEntity, int newHeroIndex,
        int32_t playerIndex, int32_t tick);

private:
    int BaseOf(int heroIdx) const;

    int _baseHeroIdx = 0;
    int _ownerPlayerRef = 0;
    int32_t _despawnTick = -1;
    std::shared_ptr<SpecData_HeroDef> _specHeroDef;
};

/// Removes the bombed hero and every other hero on the eight cells around its cell.
class HeroBombExploder {
public:
    HeroBombExploder(Engine::Ref<IMapService> mapService, Engine::Ref<EffectEventChannel> effectEventChannel);

    void Explode(Lockstep::EntityHandle bombed, int ownerSlot, const Engine::Ref<MapCell>& centre,
        EEffectType explosionEffect) const;

private:
    Engine::Ref<IMapService> _mapService;
    Engine::Ref<EffectEventChannel> _effectEventChannel;
};

/// The bomb object over the bombed hero: made on first use, moved from hero to hero, hidden between them.
class HeroBombMark {
public:
    HeroBombMark(Engine::TemplateRef<BombMarkView> prefab, glm::vec3 offset);

    Engine::Ref<HeroController> AttachedHero;

    void Attach(const Engine::Ref<HeroController>& hero);
    void Detach();
    void Destroy();
    void SetRemainSeconds(float seconds);
    const Engine::Ref<BombMarkView>& View() const noexcept { return _view; }

private:
    Engine::TemplateRef<BombMarkView> _prefab;
    glm::vec3 _offset;
    Engine::Ref<Engine::Node> _instance;
    Engine::Ref<BombMarkView> _view;
};

/// Plants a bomb with a countdown of `Value[0]` seconds on a random hero of the threatened board; at zero the
/// threatened slot's authority removes the hero and its neighbours. Every client shows the bomb and follows the
/// bombed hero through transformations.
class HeroBombEnemySkill final : public EnemySkillBase {
public:
    FIELDS(HeroBombEnemySkill, _bombMarkPrefab, _bombMarkOffset, _explosionEffect)

    HeroBombEnemySkill();
    ~HeroBombEnemySkill() override;

    /// Picks a hero of `ownerSlot`'s board, moving or not, and sends it as the bomb target; false when none.
    bool SelectAndSendTarget(int ownerSlot);
    const HeroBombTargetTracker* Tracker() const { return _tracker ? &*_tracker : nullptr; }
    const HeroBombMark* Mark() const { return _mark ? &*_mark : nullptr; }

protected:
    void OnActivate() override;
    void OnDeactivate() override;

private:
    void HandleTargets(int ownerSlot);
    Engine::Task<> RunFuseAsync(Lockstep::EntityHandle hero, int ownerSlot, Engine::CancellationToken token);

    Engine::TemplateRef<BombMarkView> _bombMarkPrefab;
    glm::vec3 _bombMarkOffset { 0, 1, 0 };
    EEffectType _explosionEffect = EEffectType::Effect_Enemy_Skill_Bomb;
    std::unique_ptr<Engine::CancellationSource> _fuseCts;
    std::vector<Engine::Ref<HeroController>> _heroBuffer;
    Engine::Ref<IMapService> _mapService;
    Engine::Ref<IHeroService> _heroService;
    std::optional<HeroBombTargetTracker> _tracker;
    std::optional<HeroBombExploder> _exploder;
    std::optional<HeroBombMark> _mark;
};

} // namespace Morvane::Template
