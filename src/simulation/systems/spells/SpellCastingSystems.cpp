/*
 * Runs the timed side of spell casting: stacks that cast on their own cooldown, the buff that
 * shortens those cooldowns, the element lock that holds stacks back, and the relic's periodic
 * mythic cast. The systems meet in the per-lane arrays of the match globals, where the buff and
 * lock systems write what the two casting systems read. A cast here is only an event with the
 * spell, its owner and a target. Lanes count from 0 and a PlayerIndex from 1, hence the
 * conversions by one.
 */
#include "simulation/CommandPolling.h"
#include "simulation/commands/SpellCooldownBuffCommand.h"
#include "simulation/commands/SpellElementLockCommand.h"
#include "simulation/events/FrameEvents.h"
#include "simulation/rules/EnemyTargetUtility.h"
#include "simulation/rules/SlotRules.h"
#include "simulation/state/CaptainComponent.h"
#include "simulation/state/MatchGlobals.h"
#include "simulation/state/RuntimeConfig.h"
#include "simulation/state/SpellSlotComponent.h"
#include "simulation/systems/spells/MythicAutoCastSystem.h"
#include "simulation/systems/spells/SpellCooldownBuffSystem.h"
#include "simulation/systems/spells/SpellCooldownSystem.h"
#include "simulation/systems/spells/SpellElementLockSystem.h"

#include <array>

namespace {

bool IsSlot(int32_t lane)
{
    return lane >= 0 && lane < 4;
}

// The range check comes first so that a lane outside 0 to 3 reads as unlocked instead of indexing
// past the array.
bool LockActive(const MatchGlobals& g, int32_t lane)
{
    return IsSlot(lane) && g.SpellElementLockTimer[size_t(lane)] > Fixed::Zero();
}

} // namespace

// A timer may end slightly below zero; what counts elsewhere is whether it is above zero.
void SpellCooldownSystem::TickCaptainMoveCooldowns(Frame& frame, Fixed scaledDt)
{
    frame.ForEach<CaptainComponent>([&](EntityHandle, CaptainComponent& captain) {
        if (captain.MoveCooldownTimer > Fixed::Zero())
            captain.MoveCooldownTimer -= scaledDt;
    });
}

// The first captain of the area decides, and found makes the rest of the walk skip any others. An
// area without a captain counts as not moving.
bool SpellCooldownSystem::IsCaptainMoving(const Frame& frame, int32_t areaIndex)
{
    bool found = false;
    bool moving = false;
    frame.ForEach<CaptainComponent>([&](EntityHandle, const CaptainComponent& captain) {
        if (found || captain.PlayerIndex != areaIndex)
            return;
        found = true;
        moving = captain.MoveCooldownTimer > Fixed::Zero();
    });
    return moving;
}

EntityHandle SpellCooldownSystem::FindOldestEnemyFromCaptain(const Frame& frame, int32_t areaIndex)
{
    bool found = false;
    FixedVector2 origin;
    Fixed range;
    frame.ForEach<CaptainComponent>([&](EntityHandle entity, const CaptainComponent& captain) {
        if (found || captain.PlayerIndex != areaIndex)
            return;
        // A captain without a transform is passed over before found is set, so a later captain of
        // the same area can still supply the origin.
        const auto* transform = frame.TryGet<Transform2D>(entity);
        if (transform == nullptr)
            return;
        found = true;
        origin = transform->Position;
        range = captain.AttackRange;
    });
    if (!found)
        return {};
    if (IsSlot(areaIndex))
        range += Globals(frame).RelicCommanderRange[size_t(areaIndex)];
    if (range <= Fixed::Zero())
        return {};
    // In PvP the lane itself is the filter; otherwise -1 is passed.
    const int32_t laneFilter = frame.Config<RuntimeConfig>().IsPvpMode ? areaIndex : -1;
    return EnemyTargetUtility::FindOldestEnemyInRange(frame, origin, range, laneFilter);
}

void SpellCooldownSystem::Update(Frame& frame)
{
    const Fixed dt = GameTimeUtility::GetScaledDeltaTime(frame);
    // Ticking before the moving flags are taken lets a pause that ends in this update release its
    // spells in the same update. The flags are taken once per slot, which spares a walk over the
    // captains for each spell.
    TickCaptainMoveCooldowns(frame, dt);
    std::array<bool, SLOT_COUNT> moving {};
    for (int32_t slot = 0; slot < SLOT_COUNT; ++slot)
        moving[size_t(slot)] = IsCaptainMoving(frame, slot);

    const auto& g = Globals(frame);
    // The target is looked up on a lane's first cast of the update and shared by its other casts.
    // The separate flag also remembers a null result, so a lane without enemies is searched only
    // once.
    std::array<bool, SLOT_COUNT> targetFound {};
    std::array<EntityHandle, SLOT_COUNT> targets {};
    frame.ForEach<SpellSlotComponent>([&](EntityHandle, SpellSlotComponent& spell) {
        const int64_t total = int64_t(spell.Count) + int64_t(spell.LockedCount);
        if (total < 1)
            return;
        // The checks from here down to the countdown return before the timer is touched, so a held
        // spell keeps its remaining time and resumes from there.
        const int32_t lane = spell.PlayerIndex - 1;
        if (PvpMatchUtility::IsInputBlocked(frame, lane))
            return;
        if (IsSlot(lane) ? moving[size_t(lane)] : IsCaptainMoving(frame, lane))
            return;
        if (LockActive(g, lane) && spell.Element != g.SpellElementLockElement[size_t(lane)])
            return;
        spell.CooldownTimer -= dt;
        if (spell.CooldownTimer > Fixed::Zero())
            return;
        // Copies share one timer: a base cooldown of 12 s with 3 own and 1 locked copy casts every
        // 3 s.
        const Fixed interval = spell.BaseCooldown / total;
        EntityHandle target;
        if (IsSlot(lane)) {
            // Adding to the timer instead of setting it carries the overshoot over: at -0.05 s,
            // with an interval of 3 s and a buff rate of 0.5, it becomes 1.45 s. A stack casts at
            // most once per update, however far it overshot.
            spell.CooldownTimer += (Fixed::One() - g.SpellCooldownBuffRate[size_t(lane)]) * interval;
            if (!targetFound[size_t(lane)]) {
                targets[size_t(lane)] = FindOldestEnemyFromCaptain(frame, lane);
                targetFound[size_t(lane)] = true;
            }
            target = targets[size_t(lane)];
        } else {
            spell.CooldownTimer += interval;
            target = FindOldestEnemyFromCaptain(frame, lane);
        }
        // The event is raised even when the target is null, so whoever handles it must expect
        // that.
        FrameEvents(frame).SpellExecutedEvent(spell.SpellIndex, spell.SkillIndex, spell.PlayerIndex, target);
    });
}

// The clamp leaves at least 0.3 of the interval, so the time added after a cast cannot be turned
// zero or negative by the buff, nor can a negative rate lengthen it.
void SpellCooldownBuffSystem::Apply(Frame& frame, int32_t p, const SpellCooldownBuffCommand& command)
{
    const int32_t lane = PvpMatchUtility::ResolveActorLane(frame, p, command.PlayerIndex - 1);
    if (!IsSlot(lane))
        return;
    Globals(frame).SpellCooldownBuffRate[size_t(lane)] = Lockstep::Clamp(command.Rate, Fixed::Zero(), MaxBuffRate);
}

void SpellCooldownBuffSystem::Update(Frame& frame)
{
    ForEachCommand<SpellCooldownBuffCommand>(frame, [&](int32_t p, const auto& command) { Apply(frame, p, command); });
}

void SpellElementLockSystem::ApplyLock(Frame& frame, const SpellElementLockCommand& command)
{
    const int32_t lane = command.PlayerIndex - 1;
    if (!IsSlot(lane) || command.Duration <= Fixed::Zero())
        return;
    auto& g = Globals(frame);
    const size_t l = size_t(lane);
    // Read before the timer is overwritten. A command during a running lock replaces its values
    // and restarts its time, but only the start of a lock raises the event.
    const bool wasActive = g.SpellElementLockTimer[l] > Fixed::Zero();
    g.SpellElementLockTimer[l] = command.Duration;
    g.SpellElementLockElement[l] = command.AllowedElement;
    g.SpellElementLockDamageBonus[l] = command.DamageBonus;
    g.SpellElementLockHero[l] = command.HeroEntity;
    if (!wasActive)
        FrameEvents(frame).SpellElementLockChangedEvent(command.PlayerIndex, 1, command.AllowedElement);
}

void SpellElementLockSystem::Update(Frame& frame)
{
    // Commands are applied before the countdown, so a new lock already loses this update's time,
    // and one no longer than that ends at once with both events raised.
    ForEachCommand<SpellElementLockCommand>(frame, [&](int32_t p, const SpellElementLockCommand& command) {
        if (PvpMatchUtility::ResolveActorLane(frame, p, command.PlayerIndex - 1) >= 0)
            ApplyLock(frame, command);
    });
    const Fixed dt = GameTimeUtility::GetScaledDeltaTime(frame);
    auto& g = Globals(frame);
    for (int32_t slot = 0; slot < LOCK_SLOT_COUNT; ++slot) {
        Fixed& timer = g.SpellElementLockTimer[size_t(slot)];
        if (timer <= Fixed::Zero())
            continue;
        timer -= dt;
        if (timer > Fixed::Zero())
            continue;
        // Only the timer and the hero are reset. The element stays for the closing event, and
        // LockActive goes by the timer alone.
        timer = Fixed::Zero();
        g.SpellElementLockHero[size_t(slot)] = EntityHandle::Null();
        FrameEvents(frame).SpellElementLockChangedEvent(slot + 1, 0, g.SpellElementLockElement[size_t(slot)]);
    }
}

// Works in two passes, counting the candidates and then walking to the drawn one. Both use the
// same predicate and nothing changes between them, so with 3 candidates and a pick of 1 the second
// one visited is chosen, and chosen is set whenever the count is above zero.
void MythicAutoCastSystem::TryAutoCastMythic(Frame& frame, int32_t slot)
{
    const auto& g = Globals(frame);
    const bool locked = LockActive(g, slot);
    const auto isCandidate = [&](const SpellSlotComponent& spell) {
        return spell.PlayerIndex == slot + 1 && int64_t(spell.Count) + int64_t(spell.LockedCount) >= 1
            && spell.Grade == MYTHIC_GRADE && (!locked || spell.Element == g.SpellElementLockElement[size_t(slot)]);
    };
    int32_t count = 0;
    frame.ForEach<SpellSlotComponent>(
        [&](EntityHandle, const SpellSlotComponent& spell) { count += isCandidate(spell) ? 1 : 0; });
    // Returning before the draw leaves the random sequence untouched when there is nothing to
    // cast.
    if (count == 0)
        return;
    const int32_t pick = frame.Random().NextIndex(count);
    int32_t at = 0;
    const SpellSlotComponent* chosen = nullptr;
    frame.ForEach<SpellSlotComponent>([&](EntityHandle, const SpellSlotComponent& spell) {
        if (isCandidate(spell) && at++ == pick)
            chosen = &spell;
    });
    FrameEvents(frame).SpellExecutedEvent(chosen->SpellIndex, chosen->SkillIndex, chosen->PlayerIndex,
        SpellCooldownSystem::FindOldestEnemyFromCaptain(frame, slot));
}

void MythicAutoCastSystem::Update(Frame& frame)
{
    const Fixed dt = GameTimeUtility::GetScaledDeltaTime(frame);
    for (int32_t slot = 0; slot < 4; ++slot) {
        auto& g = Globals(frame);
        const Fixed interval = g.RelicStoneAutoCastInterval[size_t(slot)];
        // A blocked slot, or one without an interval, keeps the time it has gathered.
        if (PvpMatchUtility::IsInputBlocked(frame, slot) || interval <= Fixed::Zero())
            continue;
        Fixed& timer = g.RelicStoneAutoCastTimer[size_t(slot)];
        timer += dt;
        if (timer < interval)
            continue;
        // Subtracting keeps the remainder: an interval of 10 s reached at 10.02 s leaves 0.02 s.
        // The interval is used up even if no mythic spell is found.
        timer -= interval;
        TryAutoCastMythic(frame, slot);
    }
}
