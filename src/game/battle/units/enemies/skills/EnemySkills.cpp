/*
 * Implements four enemy skills that turn simulation events or targeted cells into commands and
 * effects. The final attack and the blink subscribe to simulation events on activation and react
 * just to those of their own entity. The erase and mutate skills override ExecuteOnCell and send
 * despawn or transform commands for the hero on the cell. The views do not change heroes
 * themselves: the simulation does so when it handles the commands. Services are looked up through
 * the locators and the event hub, and a missing one makes the step that needs it do nothing.
 */
#include "game/battle/units/enemies/skills/EnemySkills.h"

#include "engine/base/FloatCompare.h"
#include "engine/base/Random.h"
#include "engine/base/Waits.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"
#include "game/battle/rules/PvpBanViewUtility.h"
#include "game/battle/rules/QuantumViewFrame.h"
#include "game/battle/rules/map/MapCell.h"
#include "game/battle/rules/stats/HeroSpawnStats.h"
#include "game/battle/skills/services/HeroFormCommands.h"
#include "game/battle/units/enemies/IEnemy.h"
#include "game/battle/units/heroes/HeroController.h"
#include "game/battle/units/heroes/HeroManager.h"
#include "game/battle/units/heroes/IHeroService.h"
#include "game/core/channels/EffectEventChannel.h"
#include "game/core/channels/VibeEventChannel.h"
#include "game/core/events/EventHub.h"
#include "game/core/patterns/GlobalServiceLocator.h"
#include "game/core/patterns/SceneServiceLocator.h"
#include "game/core/sound/ISoundService.h"
#include "game/core/util/DeterministicFP.h"
#include "game/tables/ISpecDataService.h"
#include "game/tables/hero/SpecData_HeroDef.h"
#include "lockstep/Runner.h"
#include "simulation/commands/SetEnemySkillConfigCommand.h"
#include "simulation/events/SimulationEvents.h"

namespace Morvane::Template {

REGISTER_COMPONENT(FinalAttackEnemySkill);
REGISTER_COMPONENT(HeroEraseEnemySkill);
REGISTER_COMPONENT(HeroMutateEnemySkill);
REGISTER_COMPONENT(BlinkEnemySkill);

namespace {

void SpawnEffect(EEffectType type, glm::vec3 position)
{
    if (type == EEffectType::None)
        return;
    if (const auto effects = EventHub::Instance()->GetEvent<EffectEventChannel>())
        effects->SpawnEffect(type, position, {});
}

/// The first local slot of the running game, or none.
std::optional<int32_t> FirstLocalSlot()
{
    const Lockstep::Runner* game = QuantumViewFrame::RunningGame();
    if (!game)
        return std::nullopt;
    const auto& locals = game->LocalPlayers();
    // A negative entry is passed over, and the result is the position in the list, not the value
    // held there: { -1, 2 } gives slot 1.
    for (size_t slot = 0; slot < locals.size(); ++slot)
        if (locals[slot] >= 0)
            return static_cast<int32_t>(slot);
    return std::nullopt;
}

} // namespace

bool FinalAttackEnemySkill::NeedsConfiguration() const
{
    // A component left at its initial values still needs configuring, since its damage delay of
    // 0.5 differs from the default of 0. With a hold distance of 1 and a delay of 0, nothing is
    // sent.
    return !Engine::Approximately(_holdDistance, DEFAULT_HOLD_DISTANCE)
        || !Engine::Approximately(_damageDelay, DEFAULT_DAMAGE_DELAY);
}

void FinalAttackEnemySkill::OnActivate()
{
    // The configuration is skipped without a retry if there is no running game or local slot at
    // this moment; the subscriptions below are made in either case.
    if (NeedsConfiguration())
        if (const auto slot = FirstLocalSlot())
            if (Lockstep::Runner* game = QuantumViewFrame::RunningGame()) {
                // Straight to the simulation: the configuration must not wait in the frame batch.
                SetEnemySkillConfigCommand command;
                command.Target = _context.Entity;
                command.HoldDistance = DeterministicFP::FromFloat(_holdDistance);
                command.DamageDelay = DeterministicFP::FromFloat(_damageDelay);
                game->Send(*slot, command);
            }
    Lockstep::EventDispatcher& events = QuantumViewFrame::Events();
    Engine::Ref<FinalAttackEnemySkill> self(this);
    // Events arrive for every enemy, so IsMine keeps another boss's attack from triggering this
    // one.
    Listen(events.Subscribe<EventEnemySkillAttackEvent>([self](const EventEnemySkillAttackEvent& e) {
        if (self && self->IsMine(e.Entity))
            self->HandleAttack();
    }));
    Listen(events.Subscribe<EventEnemySkillDamageAppliedEvent>([self](const EventEnemySkillDamageAppliedEvent& e) {
        if (self && self->IsMine(e.Entity))
            self->HandleDamageApplied();
    }));
}

void FinalAttackEnemySkill::OnDeactivate()
{
    // The list belongs to the current owner's view. The instance may be reused under another
    // owner, so the next attack after reactivation has to collect again.
    _attackAnimators.clear();
    _animatorsCollected = false;
}

void FinalAttackEnemySkill::HandleAttack()
{
    if (const auto sound = GlobalServiceLocator::Instance().Get<ISoundService>())
        sound->Play(ESoundType::SFX_InGame_Hard_BossAttack);
    if (!_animatorsCollected && _context.Owner) {
        // Set before the search, so a boss without matching animators is searched once per
        // activation and not on each attack.
        _animatorsCollected = true;
        if (const auto view = _context.Owner->GetTransform())
            for (const auto& animator : view->GetComponentsInChildren<Engine::Animator>(true))
                if (animator && animator->HasParameter(ATTACK_HASH))
                    _attackAnimators.push_back(animator);
    }
    // Whether an animator is enabled and active is tested at each attack, because that can change
    // after the list was collected.
    for (const auto& animator : _attackAnimators)
        if (animator && animator->IsEnabled() && animator->GetNode().IsActiveInHierarchy())
            animator->SetTrigger(ATTACK_HASH);
}

void FinalAttackEnemySkill::HandleDamageApplied()
{
    // A strength of 0 or less turns the shake off.
    if (_impactShakeStrength > 0)
        if (const auto vibe = EventHub::Instance()->GetEvent<VibeEventChannel>())
            vibe->ImpactShake(_impactShakeStrength);
}

void HeroEraseEnemySkill::ExecuteOnCell(const Engine::Ref<MapCell>& cell, int)
{
    const auto hero = cell ? GetStationaryHero(*cell) : Engine::Ref<HeroController>();
    if (!hero)
        return;
    // Commands name players from 1 while owner indices start at 0, so the hero of owner 0 is sent
    // with player 1.
    HeroFormCommands::SendDespawn(hero->EntityRef(), hero->OwnerPlayerIndex() + 1);
    SpawnEffect(_destroyEffect, hero->GetNode().Position());
}

void HeroMutateEnemySkill::OnActivate()
{
    // The base class sets up the cell targeting, so this override has to call it as well as fetch
    // its own tables.
    CellTargetEnemySkillBase::OnActivate();
    if (const auto specs = GlobalServiceLocator::Instance().Get<ISpecDataService>())
        _specHeroDef = specs->Manager()->GetSpecData<SpecData_HeroDef>();
    if (SceneServiceLocator* locator = SceneServiceLocator::Instance())
        if (const auto heroes = Engine::RefCast<HeroManager>(locator->Get<IHeroService>()))
            _statCalculator = heroes->GetStatCalculator();
}

int HeroMutateEnemySkill::PickOtherHero(int heroIdx) const
{
    if (!_specHeroDef)
        return 0;
    // The hero's own index may belong to a derived form, so it is reduced to its base first.
    // Otherwise a derived form could be turned into its own base hero.
    const int base = _specHeroDef->GetBaseHeroIdx(heroIdx);
    std::vector<int> candidates;
    // Base heroes are the rows with a ParentIdx of 0. If the base is 10 and the unbanned base rows
    // are 10, 20 and 30, the draw is between 20 and 30.
    for (const HeroDefData& row : _specHeroDef->datas)
        if (row.ParentIdx == 0 && row.HeroIdx != base && !PvpBanViewUtility::IsHeroBanned(row.HeroIdx))
            candidates.push_back(row.HeroIdx);
    if (candidates.empty())
        return 0;
    return candidates[static_cast<size_t>(Engine::Random::Shared().Range(0, static_cast<int32_t>(candidates.size())))];
}

void HeroMutateEnemySkill::ExecuteOnCell(const Engine::Ref<MapCell>& cell, int)
{
    const auto hero = cell ? GetStationaryHero(*cell) : Engine::Ref<HeroController>();
    if (!hero || !_specHeroDef || !_statCalculator)
        return;
    const int next = PickOtherHero(hero->GetHeroData().HeroIdx);
    // Index 0 means no candidate was found and gives an empty row, so the hero stays as it is.
    const auto row = next ? _specHeroDef->GetHeroData(next) : SpecRow<HeroDefData>();
    if (!row)
        return;
    // The skill and the spawn stats come from the new hero's row, but the stats are worked out for
    // the present owner, who keeps the hero.
    HeroFormCommands::SendTransform(hero->EntityRef(), row->HeroIdx, hero->OwnerPlayerIndex() + 1,
        row->DefaultSkillIndex, HeroSpawnStats(*_statCalculator, *row, hero->OwnerPlayerIndex()));
    SpawnEffect(_mutateEffect, hero->GetNode().Position());
}

void BlinkEnemySkill::OnActivate()
{
    Engine::Ref<BlinkEnemySkill> self(this);
    Listen(QuantumViewFrame::Events().Subscribe<EventEnemySkillCastEvent>([self](const EventEnemySkillCastEvent& e) {
        if (!self || !self->IsMine(e.Entity))
            return;
        // The departure flash is placed at once, at the position the view has when the cast event
        // is handled.
        if (self->_context.Owner)
            if (const auto view = self->_context.Owner->GetTransform())
                SpawnEffect(self->_departEffect, view->Position());
        // Runs unawaited, so the lifetime token is what ends the delay if the skill goes away
        // first.
        self->ArriveAsync(self->LifetimeToken()).Forget();
    }));
}

Engine::Task<> BlinkEnemySkill::ArriveAsync(Engine::CancellationToken token)
{
    // Cancellation comes back as false instead of an exception, and then no arrival flash is
    // shown.
    if (!co_await Engine::Delay(_arriveEffectDelay, token).SuppressCancellation())
        co_return;
    // The position is read again after the delay, so the flash appears where the view stands by
    // then.
    if (_context.Owner)
        if (const auto view = _context.Owner->GetTransform())
            SpawnEffect(_arriveEffect, view->Position());
}

} // namespace Morvane::Template
