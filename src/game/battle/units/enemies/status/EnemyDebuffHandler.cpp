/*
 * Keeps one enemy's debuffs in a map from type to owner to entry, and lets the processor
 * registered for a type react when entries are applied, aged and removed. Hits ask it for a damage
 * bonus. Bit masks and a cached defence total answer frequent questions without walking the map,
 * so a change to a bucket has to be followed by `UpdatePresence` or go through `Clear`.
 * `Initialize` comes first: it sets the enemy, drops old entries and starts the tick loop, which
 * runs until the component is disabled or destroyed.
 */
#include "game/battle/units/enemies/status/EnemyDebuffHandler.h"

#include "engine/base/Rounding.h"
#include "engine/base/Waits.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"
#include "game/battle/units/common/DamageInfo.h"
#include "game/battle/units/enemies/status/processors/AirborneProcessor.h"
#include "game/battle/units/enemies/status/processors/BleedingProcessor.h"
#include "game/battle/units/enemies/status/processors/BurnProcessor.h"
#include "game/battle/units/enemies/status/processors/DefenseDownProcessor.h"
#include "game/battle/units/enemies/status/processors/FreezeProcessor.h"
#include "game/battle/units/enemies/status/processors/HpRatioDamageProcessor.h"
#include "game/battle/units/enemies/status/processors/IceProcessor.h"
#include "game/battle/units/enemies/status/processors/InkProcessor.h"
#include "game/battle/units/enemies/status/processors/MarkProcessor.h"
#include "game/battle/units/enemies/status/processors/PoisonProcessor.h"
#include "game/battle/units/enemies/status/processors/SlowProcessor.h"
#include "game/battle/units/enemies/status/processors/StunProcessor.h"
#include "game/core/util/GameSpeedHelper.h"
#include "game/tables/stage/SpecData_ElementalSynergy.h"

#include <algorithm>

namespace Morvane::Template {

REGISTER_COMPONENT(EnemyDebuffHandler);

EnemyDebuffHandler::EnemyDebuffHandler()
{
    // `HasHitBonus` is asked only here, so a processor's answer must not change later. It is asked
    // before the move, which leaves `processor` empty.
    const auto add = [this](EDebuffType type, std::unique_ptr<IDebuffProcessor> processor) {
        if (processor->HasHitBonus())
            _hitBonusTypes |= BitOf(type);
        _processors[static_cast<size_t>(type)] = std::move(processor);
    };
    add(EDebuffType::Bleeding, std::make_unique<BleedingProcessor>());
    add(EDebuffType::Freeze, std::make_unique<FreezeProcessor>());
    add(EDebuffType::Poison, std::make_unique<PoisonProcessor>());
    add(EDebuffType::Mark, std::make_unique<MarkProcessor>());
    add(EDebuffType::Burn, std::make_unique<BurnProcessor>());
    add(EDebuffType::Stun, std::make_unique<StunProcessor>());
    add(EDebuffType::Slow, std::make_unique<SlowProcessor>());
    add(EDebuffType::DefenseDownPermanent, std::make_unique<DefenseDownProcessor>(EDebuffType::DefenseDownPermanent));
    add(EDebuffType::DefenseDownTimed, std::make_unique<DefenseDownProcessor>(EDebuffType::DefenseDownTimed));
    add(EDebuffType::Airborne, std::make_unique<AirborneProcessor>());
    add(EDebuffType::Ink, std::make_unique<InkProcessor>());
    add(EDebuffType::HpRatioDamage, std::make_unique<HpRatioDamageProcessor>(false));
    add(EDebuffType::CurrentHpRatioDamage, std::make_unique<HpRatioDamageProcessor>(true));
    add(EDebuffType::Ice, std::make_unique<IceProcessor>());
}

// Null for a type beyond the table and for a slot that no processor was registered for; callers
// test for both this way.
IDebuffProcessor* EnemyDebuffHandler::ProcessorOf(EDebuffType type) const
{
    const auto index = static_cast<size_t>(type);
    return index < TypeCount ? _processors[index].get() : nullptr;
}

void EnemyDebuffHandler::UpdatePresence(EDebuffType type)
{
    bool present = false;
    // Types beyond the table share one bit, so it may go only when all their buckets are empty: if
    // one of two such types ends, the other keeps the bit set.
    if (BitOf(type) == OtherTypesBit) {
        for (const auto& [other, bucket] : _debuffDatabase)
            present = present || (BitOf(other) == OtherTypesBit && !bucket.empty());
    } else {
        const OwnerMap* bucket = _debuffDatabase.Find(type);
        present = bucket && !bucket->empty();
    }
    if (present)
        _presentTypes |= BitOf(type);
    else
        _presentTypes &= ~BitOf(type);
    // `ApplyDebuff` also comes through here when it merely refreshes an entry, so new values or
    // stacks drop the cached sum too.
    if (type == EDebuffType::DefenseDownPermanent || type == EDebuffType::DefenseDownTimed)
        _defenseReductionKnown = false;
}

void EnemyDebuffHandler::Initialize(const Engine::Ref<IUnit>& enemy)
{
    _enemy = enemy;
    Clear();
    // Ends the loop of an earlier set-up, so that a reused enemy does not age its debuffs twice
    // per second.
    StopTicking();
    _tickCts.emplace(Engine::CancellationSource::Linked({ DestroyToken() }));
    TickLoopAsync(_tickCts->Token()).Forget();
}

void EnemyDebuffHandler::StopTicking()
{
    if (_tickCts) {
        _tickCts->Cancel();
        _tickCts.reset();
    }
}

void EnemyDebuffHandler::OnDisable() { StopTicking(); }

Engine::Task<> EnemyDebuffHandler::TickLoopAsync(Engine::CancellationToken token)
{
    // Every second of the match's own time from the spawn's set-up, on the tick that ends it, which stands with the
    // game's speed. The frames' game clock stood while a popup held the picture over an online match that ran on: a
    // stun the match had ended stayed, the hits after it went out with the stunned target's bonus, and a burn dealt
    // its damage on later ticks.
    std::optional<double> due;
    // If the match time cannot be read yet, `due` stays empty and the first successful reading
    // inside `secondEnded` starts the count instead.
    if (const std::optional<double> now = GameSpeedHelper::MatchTime())
        due = *now + TickIntervalSeconds;
    const auto secondEnded = [&due] {
        const std::optional<double> now = GameSpeedHelper::MatchTime();
        if (!now)
            return false;
        if (!due)
            due = *now + TickIntervalSeconds;
        // The deadline moves on from itself, not from the current time, so lateness does not add
        // up: due at 13.4 and seen at 13.45, the next is 14.4. After a jump to 16.0 the waits for
        // 13.4, 14.4 and 15.4 each end in turn, giving three ticks.
        if (*now < *due)
            return false;
        *due += TickIntervalSeconds;
        return true;
    };
    // Cancellation is the ordinary way out of the endless loop; catching it lets the detached task
    // finish normally.
    try {
        for (;;) {
            co_await Engine::WaitUntil(secondEnded, token);
            Tick();
        }
    } catch (const Engine::OperationCanceled&) {
    }
}

void EnemyDebuffHandler::ApplyDebuff(const Engine::Ref<IUnit>& owner, const DebuffInfo& info)
{
    if (!GetNode().IsActiveInHierarchy())
        return;
    OwnerMap& bucket = _debuffDatabase[info.Type];
    const size_t countBefore = bucket.size();
    DebuffInfo* existing = bucket.Find(owner);
    // An entry from a new owner pushes out all others when either it or one already there is
    // exclusive; an owner refreshing its own entry skips this. The processor hears no `OnRemove`,
    // and `countBefore` keeps the old size, so `OnApply` is not repeated either: for the processor
    // the type never ended.
    if (countBefore > 0 && !existing) {
        const bool anyExclusive
            = info.IsExclusive || std::ranges::any_of(bucket, [](const auto& entry) { return entry.second.IsExclusive; });
        if (anyExclusive)
            bucket.clear();
    }
    // The processor gets this copy, which stays valid even if it changes the map during the call.
    DebuffInfo stored;
    if (existing) {
        // The duration is refreshed, not added; stacks are capped by the entry's old maximum.
        existing->Duration = info.Duration;
        existing->Value0 = info.Value0;
        existing->Value1 = info.Value1;
        existing->ValueCount = info.ValueCount;
        // An application counts as at least one stack. With 2 stacks, an old maximum of 3 and 2
        // more coming in, the result is 3; a new maximum takes effect from the next application,
        // which is why it is stored afterwards.
        existing->Stack = std::min(existing->Stack + std::max(info.Stack, 1), existing->MaxStack);
        existing->MaxStack = info.MaxStack;
        stored = *existing;
    } else {
        stored = info;
        stored.Stack = std::max(stored.Stack, 1);
        bucket.InsertOrAssign(owner, stored);
    }
    // Done before the processor is called, so that questions it asks about present types already
    // include this one.
    UpdatePresence(info.Type);
    if (IDebuffProcessor* processor = ProcessorOf(info.Type)) {
        if (countBefore == 0)
            processor->OnApply(_enemy, stored);
        processor->OnStackApplied(_enemy, owner, stored);
    }
}

bool EnemyDebuffHandler::HasDebuff(EDebuffType type) const
{
    // A known type has a bit of its own. The others share one, which cannot tell them apart, so
    // they need the bucket.
    if (static_cast<size_t>(type) < TypeCount)
        return (_presentTypes & BitOf(type)) != 0;
    const OwnerMap* bucket = _debuffDatabase.Find(type);
    return bucket && !bucket->empty();
}

int32_t EnemyDebuffHandler::GetDebuffStack(EDebuffType type, const Engine::Ref<IUnit>& owner) const
{
    const OwnerMap* bucket = _debuffDatabase.Find(type);
    const DebuffInfo* entry = bucket ? bucket->Find(owner) : nullptr;
    return entry ? entry->Stack : 0;
}

// An absent type, an absent owner and an entry without values all read as 0, the same as a stored
// 0.
float EnemyDebuffHandler::GetDebuffValue(EDebuffType type, const Engine::Ref<IUnit>& owner) const
{
    const OwnerMap* bucket = _debuffDatabase.Find(type);
    const DebuffInfo* entry = bucket ? bucket->Find(owner) : nullptr;
    return entry && entry->ValueCount > 0 ? entry->Value0 : 0.0f;
}

bool EnemyDebuffHandler::HasControlDebuff() const
{
    // Built at compile time from `ControlDebuffTypes`, so extending that list is enough to extend
    // this check.
    static constexpr uint32_t ControlTypes = [] {
        uint32_t bits = 0;
        for (const EDebuffType type : ControlDebuffTypes)
            bits |= BitOf(type);
        return bits;
    }();
    return (_presentTypes & ControlTypes) != 0;
}

float EnemyDebuffHandler::GetTotalDefenseReduction() const
{
    if ((_presentTypes & (BitOf(EDebuffType::DefenseDownPermanent) | BitOf(EDebuffType::DefenseDownTimed))) == 0)
        return 0;
    if (_defenseReductionKnown)
        return _defenseReduction;
    // An entry of value 10 with 3 stacks and one of value 5 with 1 stack give 35. Entries of all
    // owners and of both types add up.
    float total = 0;
    for (const EDebuffType type : { EDebuffType::DefenseDownPermanent, EDebuffType::DefenseDownTimed })
        if (const OwnerMap* bucket = _debuffDatabase.Find(type))
            for (const auto& [owner, entry] : *bucket)
                if (entry.ValueCount > 0)
                    total += entry.Value0 * static_cast<float>(entry.Stack);
    _defenseReduction = total;
    _defenseReductionKnown = true;
    return total;
}

// Returns the sum of all bonuses as a fraction, 0 meaning none: a synergy multiplier of 1.5 adds
// 0.5 and an ink or ice value of 20 adds 0.2, together 0.7.
float EnemyDebuffHandler::ProcessHitDamage(const DamageInfo& info)
{
    float bonus = 0;
    const bool elemental = info.SpellElement != ESpellElement::None;
    // Most of the work is skipped for an enemy without debuffs, but a missing synergy table is
    // still recorded, so the flag does not depend on the target's state.
    if (_presentTypes == 0) {
        if (elemental && !SpecData_ElementalSynergy::HasActive())
            _synergySpecMissingWarned = true;
        return bonus;
    }
    std::shared_ptr<SpecData_ElementalSynergy> synergy;
    if (elemental) {
        synergy = SpecData_ElementalSynergy::Active();
        if (!synergy)
            _synergySpecMissingWarned = true;
    }
    // The types that can add to this hit; when none of them is present the walk below would add nothing.
    uint32_t contributing = _hitBonusTypes;
    // This mask has to cover whatever the walk below can add. A new bonus rule there needs its bit
    // here as well, or hits return early without it.
    if (elemental) {
        contributing |= BitOf(EDebuffType::Ink);
        if (info.SpellElement == ESpellElement::Water)
            contributing |= BitOf(EDebuffType::Ice);
        if (synergy)
            for (const ElementalSynergyData& row : synergy->datas)
                if (row.Element == info.SpellElement && row.Multiplier > 1)
                    contributing |= BitOf(row.Debuff);
    }
    if ((_presentTypes & contributing) == 0)
        return bonus;
    for (const auto& [type, bucket] : _debuffDatabase) {
        // Removing entries leaves their empty bucket in the map; without this check a debuff that
        // has ended would still earn the synergy multiplier.
        if (bucket.empty())
            continue;
        // The other processors add nothing to a hit; the sum is the same without asking them.
        if (IDebuffProcessor* processor = (_hitBonusTypes & BitOf(type)) ? ProcessorOf(type) : nullptr)
            for (const auto& [owner, entry] : bucket)
                bonus += processor->OnHit(_enemy, info.Owner, entry);
        // Counted once per type, however many owners have an entry, unlike the per-entry sums
        // around it.
        if (synergy) {
            const float multiplier = synergy->GetMultiplier(info.SpellElement, type);
            if (multiplier > 1)
                bonus += multiplier - 1;
        }
        // `Value1` holds the number of the element the ink reacts to, so both values must be
        // present; each matching owner's entry adds its own share.
        if (type == EDebuffType::Ink && info.SpellElement != ESpellElement::None)
            for (const auto& [owner, entry] : bucket)
                if (entry.ValueCount >= 2
                    && Engine::TruncateToInt<int32_t>(entry.Value1) == static_cast<int32_t>(info.SpellElement))
                    bonus += entry.Value0 / 100;
        if (type == EDebuffType::Ice && info.SpellElement == ESpellElement::Water)
            for (const auto& [owner, entry] : bucket)
                if (entry.ValueCount >= 1)
                    bonus += entry.Value0 / 100;
    }
    return bonus;
}

// Calls the processor for each entry and then shortens its duration by one. Expired entries are
// collected and removed after the walk, so the buckets are not erased from while they are being
// iterated.
void EnemyDebuffHandler::Tick()
{
    _toRemoveBuffer.clear();
    for (auto& [type, bucket] : _debuffDatabase) {
        IDebuffProcessor* processor = ProcessorOf(type);
        // Entries of a type without a processor are not aged here; they stay until they are
        // replaced, removed or cleared.
        if (!processor)
            continue;
        _ownerBuffer.clear();
        // The owners are copied out because `OnTick` may add or remove entries, which could
        // invalidate an iterator into the bucket.
        for (const auto& [owner, entry] : bucket)
            _ownerBuffer.push_back(owner);
        for (const Engine::Ref<IUnit>& owner : _ownerBuffer) {
            DebuffInfo* entry = bucket.Find(owner);
            // An earlier owner's `OnTick` may have removed this entry.
            if (!entry)
                continue;
            const DebuffInfo copy = *entry;
            processor->OnTick(_enemy, owner, copy);
            // The processor may have changed the database; look the entry up again.
            if (DebuffInfo* current = _debuffDatabase[type].Find(owner)) {
                // The processor runs before the ageing, so a duration of 3 gives three calls of
                // `OnTick` and the entry goes at the end of the third tick.
                current->Duration -= 1;
                if (current->Duration <= 0)
                    _toRemoveBuffer.emplace_back(type, owner);
            }
        }
    }
    // `RemoveDebuff` looks each entry up again and ignores one that has gone in the meantime.
    for (const auto& [type, owner] : _toRemoveBuffer)
        RemoveDebuff(type, owner);
    _toRemoveBuffer.clear();
}

void EnemyDebuffHandler::RemoveDebuff(EDebuffType type, const Engine::Ref<IUnit>& owner)
{
    OwnerMap* bucket = _debuffDatabase.Find(type);
    if (!bucket)
        return;
    const DebuffInfo* entry = bucket->Find(owner);
    if (!entry)
        return;
    // Copied before the erase because `OnRemove` still needs the values.
    const DebuffInfo removed = *entry;
    bucket->Erase(owner);
    UpdatePresence(type);
    // The processor hears of the end only when the last owner's entry goes; while another owner
    // still has one, the type continues.
    if (bucket->empty())
        if (IDebuffProcessor* processor = ProcessorOf(type))
            processor->OnRemove(_enemy, removed);
}

void EnemyDebuffHandler::Clear()
{
    // The emptied buckets stay in the map as keys. `_hitBonusTypes` is left alone, since it
    // describes the processors and not the entries.
    for (auto& [type, bucket] : _debuffDatabase)
        bucket.clear();
    _presentTypes = 0;
    _defenseReductionKnown = false;
}

void EnemyDebuffHandler::RemoveAllWithNotify()
{
    for (auto& [type, bucket] : _debuffDatabase) {
        if (bucket.empty())
            continue;
        // One entry, the first in the bucket, stands for all owners, so each processor is told
        // once per type.
        if (IDebuffProcessor* processor = ProcessorOf(type))
            processor->OnRemove(_enemy, bucket.begin()->second);
    }
    Clear();
}

} // namespace Morvane::Template
