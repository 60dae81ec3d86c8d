/*
 * Turns one priced hit into the form the simulation takes: fixed-point damage, a hit position in
 * simulation space, and the attacker's slot and entity. Damage by a share of HP is also noted in a
 * tracker shared with the stat handler, so that its number can be recognised when the confirmed
 * damage comes back. The hit then joins the scene's batch, or goes straight to the runner when
 * there is no batch service.
 */
#include "game/battle/units/enemies/damage/EnemyDamageSender.h"

#include "engine/base/CachedCast.h"
#include "game/battle/rules/session/LocalPlayerSlotResolver.h"
#include "game/battle/rules/view/ViewPositionHelper.h"
#include "game/battle/units/common/DamageInfo.h"
#include "game/battle/units/enemies/damage/EnemyDamageBatchService.h"
#include "game/battle/units/enemies/damage/EnemyDamageBonusResolver.h"
#include "game/battle/units/enemies/damage/HpRatioFloatingTracker.h"
#include "game/battle/units/heroes/HeroController.h"
#include "game/core/patterns/SceneServiceLocator.h"
#include "game/core/util/DeterministicFP.h"
#include "lockstep/Runner.h"
#include "simulation/commands/DamageEnemyCommand.h"

namespace Morvane::Template {

namespace {
/// A hero names its entity, so that the simulation credits it with the kill; every other owner names none.
Lockstep::EntityHandle HeroEntityOf(const DamageInfo& info)
{
    Engine::Object* const owner = info.Owner.GetObject();
    const HeroController* const hero = owner ? Engine::CachedCast<HeroController>(owner) : nullptr;
    return hero ? hero->EntityRef() : Lockstep::EntityHandle {};
}
} // namespace

DamageAttacker AttackerOf(const DamageInfo& info)
{
    return { OwnerSlotOf(info), HeroEntityOf(info) };
}

void EnemyDamageSender::Send(Lockstep::Runner& game, Lockstep::EntityHandle entity, const DamageInfo& info,
    int64_t finalDamage, bool isCritical, int32_t attackerSlot)
{
    // The slot is the caller's own choice here; only the entity is looked up from the hit's owner.
    Send(game, entity, info, finalDamage, isCritical, DamageAttacker { attackerSlot, HeroEntityOf(info) });
}

void EnemyDamageSender::Send(Lockstep::Runner& game, Lockstep::EntityHandle entity, const DamageInfo& info,
    int64_t finalDamage, bool isCritical, const DamageAttacker& attacker)
{
    // Kept once found; while there is none, each hit asks again, so a service that appears later
    // is still picked up.
    if (!_batchService) {
        if (SceneServiceLocator* locator = SceneServiceLocator::Instance())
            _batchService = locator->Get<EnemyDamageBatchService>();
    }

    Lockstep::FixedVector2 hitPosition {};
    const glm::vec2 hit = info.HitPosition;
    // A position within 0.00001 of the origin counts as not given and is sent as zero, without
    // conversion.
    if (hit.x * hit.x + hit.y * hit.y >= 1e-10f) {
        const glm::vec3 quantum = ViewPositionHelper::ViewToQuantum(hit.x, hit.y);
        hitPosition = DeterministicFP::FromVector2(quantum.x, quantum.y);
    }
    const Lockstep::Fixed damage = DeterministicFP::FromLong(finalDamage);
    // The tracker gets the same fixed-point value that is sent, so its whole number can be
    // compared with the confirmed one.
    if (info.SourceKind == EDamageSourceKind::HpRatio)
        _hpRatioTracker.Reserve(damage);

    if (!_batchService) {
        DamageEnemyCommand command;
        command.Target = entity;
        command.Damage = damage;
        command.IsCritical = isCritical;
        command.HitPosition = hitPosition;
        // A negative user slot falls back to 0. `attacker` travels only with the batch.
        const int32_t slot = LocalPlayerSlotResolver::UserSlot();
        game.Send(slot >= 0 ? slot : 0, command);
        return;
    }
    _batchService->Enqueue(entity, damage, isCritical, hitPosition.X, hitPosition.Y, attacker.Slot, attacker.Entity);
}

} // namespace Morvane::Template
