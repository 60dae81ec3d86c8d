/*
 * Keeps a map of live skills in line with the spell counts a player holds, and executes the
 * matching skill when a spell fires. Initialize takes the counts from the battle model, while
 * InitializeForQuantum takes them from the slots of the predicted frame, prompted by simulation
 * events. Later changes from either source go through SyncSpell, which removes, updates or creates
 * a skill. Creation is asynchronous, and _pendingCreations allows one load per spell index at a
 * time. Both setups run Clear first when the handler is already initialised.
 */
#include "game/battle/units/captain/CaptainSpellHandler.h"

#include "engine/base/Rounding.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"
#include "game/battle/projectiles/ProjectileManager.h"
#include "game/battle/rules/QuantumViewFrame.h"
#include "game/battle/rules/stats/StatCalculator.h"
#include "game/battle/skills/BaseSkill.h"
#include "game/battle/skills/SkillFactory.h"
#include "game/battle/units/captain/ICaptain.h"
#include "game/battle/units/common/ICellPlaceable.h"
#include "game/battle/units/enemies/IEnemy.h"
#include "game/battle/units/enemies/IEnemyService.h"
#include "game/core/ScopedErase.h"
#include "game/core/patterns/SceneServiceLocator.h"
#include "game/player/models/UserInGameModel.h"
#include "game/tables/hero/SpecData_Skill.h"
#include "game/tables/spell/SpecData_Spell.h"
#include "lockstep/Frame.h"
#include "simulation/events/SimulationEvents.h"
#include "simulation/state/SpellSlotComponent.h"

#include <limits>

namespace Morvane::Template {

REGISTER_COMPONENT(CaptainSpellHandler);

void CaptainSpellHandler::Initialize(Engine::Ref<UserInGameModel> model,
    std::shared_ptr<const SpecData_Spell> specSpell, Engine::Owned<SkillFactory> factory,
    Engine::Owned<ProjectileManager> projectileManager, int localPlayerIndex,
    std::shared_ptr<const SpecData_Skill> specSkill, Engine::Ref<StatCalculator> statCalculator)
{
    // Must run before the members are overwritten: Clear unsubscribes from the old model and
    // returns the old skills to the old factory.
    if (_initialized)
        Clear();
    _userInGameModel = std::move(model);
    _specSpell = std::move(specSpell);
    _skillFactory = std::move(factory);
    _projectileManager = std::move(projectileManager);
    _localPlayerIndex = localPlayerIndex;
    _specSkill = std::move(specSkill);
    _statCalculator = std::move(statCalculator);
    _isLocalOwnerContext = true;
    _initialized = true;
    if (_userInGameModel)
        _userInGameModel->OnSpellChanged.Subscribe(this, &CaptainSpellHandler::HandleSpellChanged);
    RefreshAllFromUserModel();
}

// A bot's spells come from the simulation slots, but its skills start with local owner authority.
void CaptainSpellHandler::InitializeForBot(std::shared_ptr<const SpecData_Spell> specSpell,
    Engine::Owned<SkillFactory> factory, Engine::Owned<ProjectileManager> projectileManager, int botPlayerRefIndex,
    std::shared_ptr<const SpecData_Skill> specSkill, Engine::Ref<StatCalculator> statCalculator)
{
    InitializeForQuantum(std::move(specSpell), std::move(factory), std::move(projectileManager), botPlayerRefIndex,
        std::move(specSkill), std::move(statCalculator), true);
}

// Takes the same path as a bot, without authority; RefreshAuthority can grant it later without
// rebuilding the skills.
void CaptainSpellHandler::InitializeForRemote(std::shared_ptr<const SpecData_Spell> specSpell,
    Engine::Owned<SkillFactory> factory, Engine::Owned<ProjectileManager> projectileManager, int remotePlayerRefIndex,
    std::shared_ptr<const SpecData_Skill> specSkill, Engine::Ref<StatCalculator> statCalculator)
{
    InitializeForQuantum(std::move(specSpell), std::move(factory), std::move(projectileManager), remotePlayerRefIndex,
        std::move(specSkill), std::move(statCalculator), false);
}

void CaptainSpellHandler::InitializeForQuantum(std::shared_ptr<const SpecData_Spell> specSpell,
    Engine::Owned<SkillFactory> factory, Engine::Owned<ProjectileManager> projectileManager, int playerRefIndex,
    std::shared_ptr<const SpecData_Skill> specSkill, Engine::Ref<StatCalculator> statCalculator, bool isLocalOwner)
{
    if (_initialized)
        Clear();
    // With no model set, OnSpellExecuted takes its counts from the simulation slots.
    _userInGameModel.Reset();
    _specSpell = std::move(specSpell);
    _skillFactory = std::move(factory);
    _projectileManager = std::move(projectileManager);
    // Both indices name the same player here, so the event filter below and the check in
    // OnSpellExecuted agree.
    _localPlayerIndex = _quantumPlayerRefIndex = playerRefIndex;
    _specSkill = std::move(specSkill);
    _statCalculator = std::move(statCalculator);
    _isLocalOwnerContext = isLocalOwner;
    _initialized = true;

    const Engine::Ref<CaptainSpellHandler> self(this);
    auto& events = QuantumViewFrame::Events();
    // Reads the index when the event arrives, not when subscribing, so after Clear has set it to
    // -1 the former player's events no longer match.
    const auto mine = [self](int32_t player) { return self && player == self->_quantumPlayerRefIndex; };
    _subscriptions.push_back(events.Subscribe<EventSpellSummonedEvent>([self, mine](const EventSpellSummonedEvent& e) {
        if (mine(e.PlayerIndex))
            self->SyncSpell(e.SpellIndex, self->QuantumCount(e.SpellIndex));
    }));
    _subscriptions.push_back(events.Subscribe<EventSpellMergedEvent>([self, mine](const EventSpellMergedEvent& e) {
        if (!mine(e.PlayerIndex))
            return;
        // A merge changes two spells. Both are counted again from the frame rather than worked out
        // from the event.
        self->SyncSpell(e.SourceSpellIndex, self->QuantumCount(e.SourceSpellIndex));
        self->SyncSpell(e.ResultSpellIndex, self->QuantumCount(e.ResultSpellIndex));
    }));
    _subscriptions.push_back(events.Subscribe<EventSpellConsumedEvent>([self, mine](const EventSpellConsumedEvent& e) {
        if (mine(e.PlayerIndex))
            self->SyncSpell(e.SpellIndex, self->QuantumCount(e.SpellIndex));
    }));
    _subscriptions.push_back(
        events.Subscribe<EventLockedSpellGrantedEvent>([self, mine](const EventLockedSpellGrantedEvent& e) {
            if (!mine(e.PlayerIndex))
                return;
            // An index of 0 is treated as no spell on either side of the grant.
            if (e.SpellIndex != 0)
                self->SyncSpell(e.SpellIndex, self->QuantumCount(e.SpellIndex));
            if (e.OldSpellIndex != 0)
                self->SyncSpell(e.OldSpellIndex, self->QuantumCount(e.OldSpellIndex));
        }));
    _subscriptions.push_back(events.Subscribe<EventHeroSummonedEvent>([self, mine](const EventHeroSummonedEvent& e) {
        // Only the player is taken from this event, so the whole set is compared with the slots.
        if (mine(e.PlayerIndex))
            self->RefreshAllFromQuantum();
    }));
    // The subscriptions report later changes only; spells already held are picked up here.
    RefreshAllFromQuantum();
}

// Uses the first slot that matches both player and spell, and adds its locked copies: Count 2 with
// LockedCount 1 gives 3. No match or no predicted frame gives 0.
int CaptainSpellHandler::QuantumCount(int spellIndex) const
{
    const Lockstep::Frame* frame = QuantumViewFrame::Predicted();
    if (!frame)
        return 0;
    int count = 0;
    bool found = false;
    frame->ForEach<SpellSlotComponent>([&](Lockstep::EntityHandle, const SpellSlotComponent& slot) {
        if (!found && slot.PlayerIndex == _quantumPlayerRefIndex && slot.SpellIndex == spellIndex) {
            found = true;
            count = slot.Count + slot.LockedCount;
        }
    });
    return count;
}

// The found flag tells a spell the model lists with a total of 0 from one it does not list at all;
// OnSpellExecuted relies on the difference.
int CaptainSpellHandler::ModelCount(int spellIndex, bool& found) const
{
    found = false;
    if (!_userInGameModel)
        return 0;
    for (const auto& spell : _userInGameModel->GetAllSpells())
        if (spell._spellIndex == spellIndex) {
            found = true;
            return spell.TotalCount();
        }
    return 0;
}

// The found flag is not needed here: a spell missing from the model counts as 0, which makes
// SyncSpell remove its skill.
void CaptainSpellHandler::HandleSpellChanged(const int& spellIndex)
{
    bool found = false;
    SyncSpell(spellIndex, ModelCount(spellIndex, found));
}

// Brings one skill in line with its count. If a spell goes from 0 to 1, then to 3 once loaded,
// then back to 0, its skill is created, told 3, and removed.
void CaptainSpellHandler::SyncSpell(int spellIndex, int count)
{
    if (count < 1) {
        RemoveEffect(spellIndex);
        return;
    }
    if (const auto* skill = _activeEffects.Find(spellIndex)) {
        if (*skill)
            (*skill)->OnSpellCountChanged(count);
        return;
    }
    if (_pendingCreations.contains(spellIndex))
        return;
    CreateEffectAsync(spellIndex, count).Forget();
}

void CaptainSpellHandler::RefreshAllFromUserModel()
{
    if (!_userInGameModel)
        return;
    // Iterates over a copy, so a change to the model's list during a creation cannot disturb the
    // loop. Creating directly is enough because the map is empty after a fresh setup.
    for (const auto& spell : std::vector<UserInGameSpellData>(_userInGameModel->GetAllSpells()))
        if (spell.TotalCount() > 0)
            CreateEffectAsync(spell._spellIndex, spell.TotalCount()).Forget();
}

// Syncs each held spell, then removes live skills that no held slot accounts for. With skills 3
// and 5 live and spells 5 and 7 held, 5 is updated, 7 created and 3 removed. Without a predicted
// frame the set is left as it is.
void CaptainSpellHandler::RefreshAllFromQuantum()
{
    const Lockstep::Frame* frame = QuantumViewFrame::Predicted();
    if (!frame)
        return;
    _currentSlotScratch.clear();
    // Gathered first, so that skills are created or updated only after the walk over the frame has
    // ended.
    std::vector<std::pair<int, int>> held;
    frame->ForEach<SpellSlotComponent>([&](Lockstep::EntityHandle, const SpellSlotComponent& slot) {
        if (slot.PlayerIndex == _quantumPlayerRefIndex && slot.Count + slot.LockedCount > 0)
            held.emplace_back(slot.SpellIndex, slot.Count + slot.LockedCount);
    });
    for (const auto& [spell, count] : held) {
        _currentSlotScratch.insert(spell);
        SyncSpell(spell, QuantumCount(spell));
    }
    if (_activeEffects.empty())
        return;
    // RemoveEffect erases from _activeEffects, so the indices to drop are gathered before any is
    // removed.
    _removeScratch.clear();
    for (const auto& [spell, skill] : _activeEffects)
        if (!_currentSlotScratch.contains(spell))
            _removeScratch.push_back(spell);
    for (const int spell : std::vector<int>(_removeScratch))
        RemoveEffect(spell);
}

void CaptainSpellHandler::RemoveEffect(int spellIndex)
{
    const auto* found = _activeEffects.Find(spellIndex);
    if (!found)
        return;
    // Holds its own reference, since the pointer into the map would not survive a change to the
    // map while the skill deactivates.
    const Engine::Ref<BaseSkill> skill = *found;
    if (skill) {
        skill->Deactivate();
        if (_skillFactory)
            _skillFactory->Release(skill);
    }
    _activeEffects.Erase(spellIndex);
}

Engine::Ref<ICaptain> CaptainSpellHandler::OwnerCaptain() const
{
    return GetComponentInParent<ICaptain>(true);
}

Engine::Task<> CaptainSpellHandler::CreateEffectAsync(int spellIndex, int initialCount)
{
    co_await CreateEffectInternalAsync(spellIndex, initialCount);
}

// Loads one skill and enters it in _activeEffects. The result is empty when a load for this index
// is already running, when a row, the captain or the factory is missing, or when the factory
// yields no skill.
Engine::Task<Engine::Ref<BaseSkill>> CaptainSpellHandler::CreateEffectInternalAsync(int spellIndex, int initialCount)
{
    // The insertion doubles as the test: it fails if the index is already being created.
    if (!_pendingCreations.insert(spellIndex).second)
        co_return Engine::Ref<BaseSkill>();
    // Lives across the await below, so the pending mark lasts as long as the load does.
    const ScopedErase leave(_pendingCreations, spellIndex);

    // The spell row leads to the skill row through its SkillIndex; if either table or row is
    // missing, creation stops below.
    const auto spell = _specSpell ? _specSpell->GetSpellData(spellIndex) : SpecRow<SpellData>();
    const auto row = spell && _specSkill ? _specSkill->GetSkillData(spell->SkillIndex) : SpecRow<SkillData>();
    const auto captain = OwnerCaptain();
    if (!spell || !row || !captain || !_skillFactory)
        co_return Engine::Ref<BaseSkill>();

    SkillContext context;
    context.Owner = Engine::Ref<IUnit>(captain);
    context.UnitInfo = captain->GetUnitInfo();
    context.Grade = static_cast<int>(spell->SpellGrade);
    const auto placeable = Engine::RefCast<ICellPlaceable>(captain);
    context.OwnerPlayerIndex = placeable ? placeable->OwnerPlayerIndex() : -1;
    context.SpellBaseAttack = spell->Attack;
    if (_statCalculator) {
        // The calculated attack replaces the table's value. It is 64 bits wide and is clamped
        // before narrowing: 3000000000 becomes 2147483647, and -5 becomes 0.
        const int64_t attack = _statCalculator->GetOutGameSpellAttack(spellIndex, context.OwnerPlayerIndex);
        context.SpellBaseAttack = static_cast<int>(std::clamp<int64_t>(attack, 0, std::numeric_limits<int>::max()));
    }
    context.SpellBaseCritChance = spell->CriticalChance;
    context.SpellBaseCritDamage = spell->CriticalDmg;
    context.SpellElement = spell->SpellElement;
    context.StatCalculator = _statCalculator;
    context.ProjectileManager = _projectileManager;
    context.SkillIndex = spell->SkillIndex;
    context.SpellIndex = spellIndex;
    context.IsLocalOwner = _isLocalOwnerContext;

    // Keeps the factory alive during the load, and makes sure the skill is released to the factory
    // that created it even if the member has been replaced meanwhile.
    const Engine::Owned<SkillFactory> factory = _skillFactory;
    const auto skill = co_await factory->CreateAsync(*row, context, std::string());
    if (!skill)
        co_return Engine::Ref<BaseSkill>();
    // Clear ran during the load and could not see this skill, which was not yet in the map, so it
    // is shut down here.
    if (!_initialized) {
        skill->Deactivate();
        factory->Release(skill);
        co_return Engine::Ref<BaseSkill>();
    }
    // A re-initialisation while the skill was loading may have moved the authority: the current one holds.
    skill->RefreshAuthority(_isLocalOwnerContext);
    _activeEffects.InsertOrAssign(spellIndex, skill);
    if (initialCount >= 1)
        skill->OnSpellCountChanged(initialCount);
    co_return skill;
}

// An empty result, for whatever reason, ends the call without firing.
Engine::Task<> CaptainSpellHandler::CreateEffectAndExecuteAsync(
    int spellIndex, int count, Lockstep::EntityHandle target)
{
    const auto skill = co_await CreateEffectInternalAsync(spellIndex, count);
    if (skill)
        ExecuteEffect(skill, target);
}

// Ignores other players' spells. A live skill fires at once; otherwise the spell must still have a
// count above zero, and its skill is created first and fired when loaded.
void CaptainSpellHandler::OnSpellExecuted(int spellIndex, int, int playerIndex, Lockstep::EntityHandle targetEntity)
{
    if (!_initialized || playerIndex != _localPlayerIndex)
        return;
    if (const auto* skill = _activeEffects.Find(spellIndex); skill && *skill) {
        ExecuteEffect(*skill, targetEntity);
        return;
    }
    int count = 0;
    if (_userInGameModel) {
        bool found = false;
        count = ModelCount(spellIndex, found);
        // A spell the model does not list is not fired.
        if (!found)
            return;
    } else {
        count = QuantumCount(spellIndex);
    }
    if (count > 0)
        CreateEffectAndExecuteAsync(spellIndex, count, targetEntity).Forget();
}

// Turns the target entity into its view. With no target or no enemy service the skill still
// executes, with an empty view.
void CaptainSpellHandler::ExecuteEffect(const Engine::Ref<BaseSkill>& skill, Lockstep::EntityHandle target)
{
    Engine::Ref<IEnemy> view;
    if (target) {
        // Looked up on first need and then kept; a failed lookup is tried again with the next
        // targeted spell.
        if (!_enemyService)
            if (const auto* locator = SceneServiceLocator::Instance())
                _enemyService = locator->Get<IEnemyService>();
        if (_enemyService)
            view = _enemyService->GetView(target);
    }
    skill->Execute(view);
}

bool CaptainSpellHandler::RefreshAuthority(bool isLocalOwner)
{
    if (!_initialized || isLocalOwner == _isLocalOwnerContext)
        return false;
    // Stored as well as passed on, because a skill still loading takes its authority from this
    // flag when it finishes.
    _isLocalOwnerContext = isLocalOwner;
    for (const auto& [spell, skill] : _activeEffects)
        if (skill)
            skill->RefreshAuthority(isLocalOwner);
    return true;
}

// Sends each live skill its current simulation count again, even if unchanged. A count of 0 is
// skipped and does not remove the skill.
void CaptainSpellHandler::ResyncPassiveSpells()
{
    if (!_initialized)
        return;
    for (const auto& [spell, skill] : _activeEffects) {
        const int count = QuantumCount(spell);
        if (skill && count > 0)
            skill->OnSpellCountChanged(count);
    }
}

Engine::Ref<BaseSkill> CaptainSpellHandler::GetSkill(int spellIndex) const
{
    const auto* found = _activeEffects.Find(spellIndex);
    return found ? *found : Engine::Ref<BaseSkill>();
}

// Safe to repeat: the setups and OnDestroy may both call it, and a second call returns at once.
// The factory and the tables stay set until the next setup.
void CaptainSpellHandler::Clear()
{
    if (!_initialized)
        return;
    if (_userInGameModel)
        _userInGameModel->OnSpellChanged.Unsubscribe(this, &CaptainSpellHandler::HandleSpellChanged);
    _subscriptions.clear();
    for (const auto& [spell, skill] : _activeEffects) {
        if (!skill)
            continue;
        skill->Deactivate();
        if (_skillFactory)
            _skillFactory->Release(skill);
    }
    _activeEffects.clear();
    // Also tells loads still in flight to discard their skill when they finish.
    _initialized = false;
    _quantumPlayerRefIndex = -1;
}

} // namespace Morvane::Template
