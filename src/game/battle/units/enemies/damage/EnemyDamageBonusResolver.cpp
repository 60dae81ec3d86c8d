/*
 * Prices the target's side of a hit as two separate sums, a damage fraction and defence points.
 * Resolve adds up the conditional damage bonuses, then joins the target's own debuff reduction
 * with the reduction from the owner's side, which depends on the mode and the owner's slot.
 * Services are looked up on first need and kept. The teammates' sums are shared by all resolvers
 * through one cache, which holds for a single frame number and calculator.
 */
#include "game/battle/units/enemies/damage/EnemyDamageBonusResolver.h"

#include "engine/base/CachedCast.h"
#include "game/battle/rules/stats/StatCalculator.h"
#include "game/battle/rules/view/ViewPositionHelper.h"
#include "game/battle/units/common/DamageInfo.h"
#include "game/battle/units/common/ICellPlaceable.h"
#include "game/battle/units/enemies/damage/EnemyHpLedger.h"
#include "game/battle/units/enemies/status/EnemyDebuffHandler.h"
#include "game/battle/units/status/GlobalDefenseReductionService.h"
#include "game/core/patterns/GlobalServiceLocator.h"
#include "game/core/patterns/SceneServiceLocator.h"
#include "lockstep/Frame.h"
#include "simulation/state/BountyComponent.h"

#include <array>

namespace Morvane::Template {

int32_t OwnerSlotOf(const DamageInfo& info)
{
    // Asked of the owner in place, for a hit's call only: no handle to it is made or kept.
    Engine::Object* const owner = info.Owner.GetObject();
    const ICellPlaceable* const placeable = owner ? Engine::CachedCast<ICellPlaceable>(owner) : nullptr;
    if (!placeable)
        return -1;
    const int32_t slot = placeable->OwnerPlayerIndex();
    return slot >= 0 ? slot : -1;
}

// The ledger is held by reference, so it must outlive the resolver; the debuff handler may be
// gone, and is checked at each use.
EnemyDamageBonusResolver::EnemyDamageBonusResolver(
    Engine::Ref<EnemyDebuffHandler> debuffHandler, const EnemyHpLedger& hpLedger)
    : _debuffHandler(std::move(debuffHandler))
    , _hpLedger(hpLedger)
{
    if (const EnemyDebuffHandler* debuffs = _debuffHandler.TryGet())
        _debuffLine = debuffs->HitStateLine();
}

void EnemyDamageBonusResolver::Setup(EEnemyType enemyType, int32_t lane, bool isUniqueSpawn)
{
    _enemyType = enemyType;
    _lane = lane;
    _isUniqueSpawn = isUniqueSpawn;
}

EnemyDamageModifiers EnemyDamageBonusResolver::Resolve(
    const DamageInfo& info, const Lockstep::Frame* frame, Lockstep::EntityHandle entity, int32_t ownerSlot)
{
    const bool isPvp = ViewPositionHelper::IsPvpMode();
    EnemyDebuffHandler* debuffs = _debuffHandler.TryGet();
    // ProcessHitDamage runs on each Resolve with a live handler, so Resolve belongs once to a hit.
    // It also comes before the debuff queries below, which therefore see whatever state it leaves.
    float buff = 0;
    if (debuffs)
        buff = debuffs->ProcessHitDamage(info);
    // A zero bonus adds nothing to the sum, so its condition need not be looked at.
    if (info.BossDamageBonus != 0
        && (_enemyType == EEnemyType::Boss || (frame && frame->TryGet<BountyComponent>(entity) != nullptr)))
        buff += info.BossDamageBonus;
    // The stun, execute and control bonuses are tested with > 0 and so ignore negative values,
    // while a negative boss, ultimate or ally bonus lowers the sum.
    if (info.StunnedTargetDamageBonus > 0 && debuffs && debuffs->HasDebuff(EDebuffType::Stun))
        buff += info.StunnedTargetDamageBonus;
    if (info.ExecuteDamageBonus > 0 && _hpLedger.IsExecuteHpReached(frame, entity))
        buff += info.ExecuteDamageBonus;
    if (info.DebuffTargetDamageBonus > 0 && debuffs && debuffs->HasControlDebuff())
        buff += info.DebuffTargetDamageBonus;
    // Bonuses add up rather than multiply: 0.05 from the debuffs, 0.2 against a boss and 0.1 here
    // make 0.35.
    buff += info.UltimateDamageBonus;
    // Counts only for a hit on another player's lane: owner slot 0 gets it on lane 1 but not on
    // lane 0. A lane not yet set up or an unknown owner, both -1, must not pass as a differing
    // lane, hence the two range checks.
    if (info.AllyTargetDamageBonus != 0 && !_isUniqueSpawn && _lane >= 0 && !isPvp && ownerSlot >= 0
        && ownerSlot != _lane)
        buff += info.AllyTargetDamageBonus;
    const float debuffReduction = debuffs ? debuffs->GetTotalDefenseReduction() : 0.0f;
    return { buff, debuffReduction + ResolveGlobalDefenseReduction(info, frame, ownerSlot, isPvp) };
}

float EnemyDamageBonusResolver::ResolveGlobalDefenseReduction(
    const DamageInfo& info, const Lockstep::Frame* frame, int32_t ownerSlot, bool isPvp)
{
    // Without an owner slot even the hit's own DefenseReduceBonus is left out, and only the
    // target's debuffs lower its defence.
    if (ownerSlot < 0)
        return 0;
    if (!_globalDefenseReduction)
        if (SceneServiceLocator* locator = SceneServiceLocator::Instance())
            _globalDefenseReduction = locator->Get<GlobalDefenseReductionService>();
    const auto* global = _globalDefenseReduction.TryGet();
    // PvP takes the reduction of the owner's slot alone and skips the teammates. Otherwise the
    // total over the service and the teammates' bonuses both count: 5 from the hit, 10 in total
    // and 3 from teammates make 18.
    if (isPvp)
        return info.DefenseReduceBonus + (global ? global->GetReduction(ownerSlot) : 0.0f);
    return info.DefenseReduceBonus + (global ? global->GetTotalReduction() : 0.0f)
        + TeammatesDefenseReduction(ownerSlot, frame ? frame->Number() : -1);
}

namespace {
/// The teammates' sums of one frame, shared by every enemy: they depend on the owner's slot alone, and a wave's hits
/// land on many enemies in a frame.
struct TeammatesReductionCache {
    Engine::Ref<StatCalculator> calculator;
    int32_t frameNumber = -1;
    std::array<float, EnemyDamageBonusResolver::MaxPlayerSlot> bySlot {};
    std::array<bool, EnemyDamageBonusResolver::MaxPlayerSlot> known {};
};
// There is one instance and no lock, so the resolvers must all run on the same thread.
TeammatesReductionCache teammatesReductionCache;
} // namespace

float EnemyDamageBonusResolver::TeammatesDefenseReduction(int32_t ownerSlot, int32_t frameNumber)
{
    // The battle's one stat calculator, which the hero service also holds; without one the bonus is 0.
    if (!_statCalculator)
        _statCalculator = GlobalServiceLocator::Instance().Get<StatCalculator>();
    StatCalculator* calculator = _statCalculator.TryGet();
    if (!calculator)
        return 0;
    TeammatesReductionCache& cache = teammatesReductionCache;
    // A slot of 4 or above has no place in the arrays, so its sum is worked out anew at each call.
    // The caller has already turned negative slots away.
    const bool cacheable = ownerSlot < MaxPlayerSlot;
    if (cacheable) {
        // A new frame number or another calculator makes all stored sums stale. Clearing `known`
        // is enough, as `bySlot` is read only where `known` is set. A bonus that changes after a
        // slot's sum was stored shows up with the next frame number.
        if (cache.frameNumber != frameNumber || cache.calculator.Identity() != _statCalculator.Identity()) {
            cache.calculator = _statCalculator;
            cache.frameNumber = frameNumber;
            cache.known.fill(false);
        }
        if (cache.known[size_t(ownerSlot)])
            return cache.bySlot[size_t(ownerSlot)];
    }
    float sum = 0;
    // For owner slot 1 this adds slots 0, 2 and 3.
    for (int32_t slot = 0; slot < MaxPlayerSlot; ++slot)
        if (slot != ownerSlot)
            sum += calculator->GetDefenseReduceBonus(slot, -1);
    if (cacheable) {
        cache.bySlot[size_t(ownerSlot)] = sum;
        cache.known[size_t(ownerSlot)] = true;
    }
    return sum;
}

} // namespace Morvane::Template
