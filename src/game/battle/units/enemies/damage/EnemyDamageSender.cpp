#include "game/battle/units/enemies/damage/EnemyDamageSender.h"

#include "game/battle/rules/session/LocalPlayerSlotResolver.h"
#include "game/battle/rules/view/ViewPositionHelper.h"
#include "game/battle/units/common/DamageInfo.h"
#include "game/battle/units/enemies/damage/EnemyDamageBatchService.h"
#include "game/battle/units/enemies/damage/HpRatioFloatingTracker.h"
#include "game/battle/units/heroes/HeroController.h"
#include "game/core/patterns/SceneServiceLocator.h"
#include "game/core/util/DeterministicFP.h"
#include "lockstep/Runner.h"
#include "simulation/commands/DamageEnemyCommand.h"

namespace Morvane::Template {

void EnemyDamageSender::Send(Lockstep::Runner& game, Lockstep::EntityHandle entity, const DamageInfo& info,
    int64_t finalDamage, bool isCritical, int32_t attackerSlot)
{
    if (!_batchService) {
        if (SceneServiceLocator* locator = SceneServiceLocator::Instance())
            _batchService = locator->Get<EnemyDamageBatchService>();
    }

    Lockstep::FixedVector2 hitPosition {};
    const glm::vec2 hit = info.HitPosition;
    if (hit.x * hit.x + hit.y * hit.y >= 1e-10f) {
        const glm::vec3 quantum = ViewPositionHelper::ViewToQuantum(hit.x, hit.y);
        hitPosition = DeterministicFP::FromVector2(quantum.x, quantum.y);
    }
    const Lockstep::Fixed damage = DeterministicFP::FromLong(finalDamage);
    // A hero names its entity, so that the simulation credits it with the kill; every other owner sends none.
    const auto hero = Engine::RefCast<HeroController>(info.Owner);
    const Lockstep::EntityHandle attackerEntity = hero ? hero->EntityRef() : Lockstep::EntityHandle {};
    if (info.SourceKind == EDamageSourceKind::HpRatio)
        _hpRatioTracker.Reserve(damage);

    if (!_batchService) {
        DamageEnemyCommand command;
        command.Target = entity;
        command.Damage = damage;
        command.IsCritical = isCritical;
        command.HitPosition = hitPosition;
        const int32_t slot = LocalPlayerSlotResolver::UserSlot();
        game.Send(slot >= 0 ? slot : 0, command);
        return;
    }
    _batchService->Enqueue(entity, damage, isCritical, hitPosition.X, hitPosition.Y, attackerSlot, attackerEntity);
}

} // namespace Morvane::Template
