#include "game/battle/units/enemies/damage/EnemyDamageBonusResolver.h"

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

namespace Morvane::Template {

int32_t OwnerSlotOf(const DamageInfo& info)
{
    const Engine::Ref<ICellPlaceable> placeable = Engine::RefCast<ICellPlaceable>(info.Owner);
    if (!placeable)
        return -1;
    const int32_t slot = placeable->OwnerPlayerIndex();
    return slot >= 0 ? slot : -1;
}

EnemyDamageBonusResolver::EnemyDamageBonusResolver(
    Engine::Ref<EnemyDebuffHandler> debuffHandler, const EnemyHpLedger& hpLedger)
    : _debuffHandler(std::move(debuffHandler))
    , _hpLedger(hpLedger)
{
}

void EnemyDamageBonusResolver::Setup(EEnemyType enemyType, int32_t lane, bool isUniqueSpawn)
{
    _enemyType = enemyType;
    _lane = lane;
    _isUniqueSpawn = isUniqueSpawn;
}

EnemyDamageModifiers EnemyDamageBonusResolver::Resolve(
    const DamageInfo& info, const Lockstep::Frame* frame, Lockstep::EntityHandle entity)
{
    float buff = 0;
    if (_debuffHandler)
        buff = _debuffHandler->ProcessHitDamage(info);
    const bool isBounty = frame && frame->TryGet<BountyComponent>(entity) != nullptr;
    if (_enemyType == EEnemyType::Boss || isBounty)
        buff += info.BossDamageBonus;
    if (info.StunnedTargetDamageBonus > 0 && _debuffHandler && _debuffHandler->HasDebuff(EDebuffType::Stun))
        buff += info.StunnedTargetDamageBonus;
    if (info.ExecuteDamageBonus > 0 && _hpLedger.IsExecuteHpReached(frame, entity))
        buff += info.ExecuteDamageBonus;
    if (info.DebuffTargetDamageBonus > 0 && _debuffHandler && _debuffHandler->HasControlDebuff())
        buff += info.DebuffTargetDamageBonus;
    buff += info.UltimateDamageBonus;
    if (info.AllyTargetDamageBonus != 0 && !_isUniqueSpawn && _lane >= 0 && !ViewPositionHelper::IsPvpMode()) {
        const int32_t ownerSlot = OwnerSlotOf(info);
        if (ownerSlot >= 0 && ownerSlot != _lane)
            buff += info.AllyTargetDamageBonus;
    }
    const float debuffReduction = _debuffHandler ? _debuffHandler->GetTotalDefenseReduction() : 0.0f;
    return { buff, debuffReduction + ResolveGlobalDefenseReduction(info, frame) };
}

float EnemyDamageBonusResolver::ResolveGlobalDefenseReduction(const DamageInfo& info, const Lockstep::Frame* frame)
{
    const int32_t ownerSlot = OwnerSlotOf(info);
    if (ownerSlot < 0)
        return 0;
    if (!_globalDefenseReduction)
        if (SceneServiceLocator* locator = SceneServiceLocator::Instance())
            _globalDefenseReduction = locator->Get<GlobalDefenseReductionService>();
    const auto* global = _globalDefenseReduction.TryGet();
    if (ViewPositionHelper::IsPvpMode())
        return info.DefenseReduceBonus + (global ? global->GetReduction(ownerSlot) : 0.0f);
    return info.DefenseReduceBonus + (global ? global->GetTotalReduction() : 0.0f)
        + TeammatesDefenseReduction(ownerSlot, frame ? frame->Number() : -1);
}

float EnemyDamageBonusResolver::TeammatesDefenseReduction(int32_t ownerSlot, int32_t frameNumber)
{
    if (_cachedFrameNumber == frameNumber && _cachedOwnerSlot == ownerSlot)
        return _cachedTeammatesReduction;
    // The battle's one stat calculator, which the hero service also holds; without one the bonus is 0.
    if (!_statCalculator)
        _statCalculator = GlobalServiceLocator::Instance().Get<StatCalculator>();
    float sum = 0;
    if (StatCalculator* calculator = _statCalculator.TryGet())
        for (int32_t slot = 0; slot < MaxPlayerSlot; ++slot)
            if (slot != ownerSlot)
                sum += calculator->GetDefenseReduceBonus(slot, -1);
    _cachedFrameNumber = frameNumber;
    _cachedOwnerSlot = ownerSlot;
    _cachedTeammatesReduction = sum;
    return sum;
}

} // namespace Morvane::Template
