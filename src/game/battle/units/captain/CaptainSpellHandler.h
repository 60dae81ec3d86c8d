/*
 * Declares a component that must be set up by one of three initialisers before it reacts to
 * anything: one for a player with a battle model, and two that share a private setup based on
 * simulation slots. After that, spell counts drive which skills exist, and OnSpellExecuted drives
 * when they fire. Authority can change at any time without a new setup.
 */
#pragma once

#include "engine/base/Object.h"
#include "engine/base/OrderedMap.h"
#include "engine/base/Ref.h"
#include "engine/base/Task.h"
#include "engine/scene/Component.h"
#include "lockstep/EntityHandle.h"
#include "lockstep/EventDispatcher.h"

#include <memory>
#include <set>
#include <vector>

namespace Morvane::Template {

class BaseSkill;
class ICaptain;
class IEnemyService;
class ProjectileManager;
class SkillFactory;
class SpecData_Skill;
class SpecData_Spell;
class StatCalculator;
class UserInGameModel;
struct SkillContext;

/// The spells a captain fires: one live skill per spell index its player holds, kept in step with the battle model
/// (the local player) or the simulation's spell slots (a bot or another player). When the simulation reports that a
/// spell fired, its skill fires at the target's view; only the client that drives the slot executes.
class CaptainSpellHandler final : public Engine::Component {
public:
    FIELDS(CaptainSpellHandler)

    void Initialize(Engine::Ref<UserInGameModel> model, std::shared_ptr<const SpecData_Spell> specSpell,
        Engine::Owned<SkillFactory> factory, Engine::Owned<ProjectileManager> projectileManager, int localPlayerIndex,
        std::shared_ptr<const SpecData_Skill> specSkill, Engine::Ref<StatCalculator> statCalculator);
    void InitializeForBot(std::shared_ptr<const SpecData_Spell> specSpell, Engine::Owned<SkillFactory> factory,
        Engine::Owned<ProjectileManager> projectileManager, int botPlayerRefIndex,
        std::shared_ptr<const SpecData_Skill> specSkill, Engine::Ref<StatCalculator> statCalculator);
    void InitializeForRemote(std::shared_ptr<const SpecData_Spell> specSpell, Engine::Owned<SkillFactory> factory,
        Engine::Owned<ProjectileManager> projectileManager, int remotePlayerRefIndex,
        std::shared_ptr<const SpecData_Skill> specSkill, Engine::Ref<StatCalculator> statCalculator);

    // The skill index is not used; the skill is found by spell index alone.
    void OnSpellExecuted(int spellIndex, int skillIndex, int playerIndex, Lockstep::EntityHandle targetEntity);
    /// True when the context changed.
    bool RefreshAuthority(bool isLocalOwner);
    void ResyncPassiveSpells();
    void Clear();

    const Engine::Owned<SkillFactory>& Factory() const noexcept { return _skillFactory; }
    bool IsLocalOwner() const noexcept { return _isLocalOwnerContext; }
    /// The live skill of a spell, or none.
    Engine::Ref<BaseSkill> GetSkill(int spellIndex) const;

protected:
    void OnDestroy() override { Clear(); }

private:
    // Shared by the bot and remote setups, which differ only in isLocalOwner.
    void InitializeForQuantum(std::shared_ptr<const SpecData_Spell> specSpell, Engine::Owned<SkillFactory> factory,
        Engine::Owned<ProjectileManager> projectileManager, int playerRefIndex,
        std::shared_ptr<const SpecData_Skill> specSkill, Engine::Ref<StatCalculator> statCalculator, bool isLocalOwner);
    void HandleSpellChanged(const int& spellIndex);
    int QuantumCount(int spellIndex) const;
    int ModelCount(int spellIndex, bool& found) const;
    void SyncSpell(int spellIndex, int count);
    void RefreshAllFromUserModel();
    void RefreshAllFromQuantum();
    void RemoveEffect(int spellIndex);
    // Drops the created skill, for callers that only need it in the map.
    Engine::Task<> CreateEffectAsync(int spellIndex, int initialCount);
    Engine::Task<Engine::Ref<BaseSkill>> CreateEffectInternalAsync(int spellIndex, int initialCount);
    Engine::Task<> CreateEffectAndExecuteAsync(int spellIndex, int count, Lockstep::EntityHandle target);
    void ExecuteEffect(const Engine::Ref<BaseSkill>& skill, Lockstep::EntityHandle target);
    Engine::Ref<ICaptain> OwnerCaptain() const;

    Engine::Ref<UserInGameModel> _userInGameModel;
    std::shared_ptr<const SpecData_Spell> _specSpell;
    std::shared_ptr<const SpecData_Skill> _specSkill;
    Engine::Owned<SkillFactory> _skillFactory;
    Engine::Owned<ProjectileManager> _projectileManager;
    Engine::Ref<StatCalculator> _statCalculator;
    // The player whose spell executions this handler answers, in either setup.
    int _localPlayerIndex = -1;
    // The player whose slots and events are read. It is -1 until a simulation setup and again
    // after Clear.
    int _quantumPlayerRefIndex = -1;
    // Copied into each new skill's context and applied again when its load ends.
    bool _isLocalOwnerContext = true;
    // Holds loaded skills only; an index still loading is in _pendingCreations instead.
    Engine::OrderedMap<int, Engine::Ref<BaseSkill>> _activeEffects;
    std::set<int> _pendingCreations;
    mutable Engine::Ref<IEnemyService> _enemyService;
    // The spells held according to the latest RefreshAllFromQuantum; refilled on each run that
    // finds a frame.
    std::set<int> _currentSlotScratch;
    std::vector<int> _removeScratch;
    std::vector<Lockstep::Subscription> _subscriptions;
    // False before setup and after Clear; executions, authority changes and resyncs are then
    // ignored.
    bool _initialized = false;
};

} // namespace Morvane::Template
