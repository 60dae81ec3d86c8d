/*
 * Keeps an attack buff on the owner in step with the number of living enemies. Equipping finds the
 * owner's buff handler, subscribes to the enemy count and refreshes once; from then on each count
 * event refreshes again. Unequipping undoes this, and the buff is always computed from the
 * service's current count, not from the number the event carries.
 */
#include "game/battle/skills/impl/SwarmFrenzySkill.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"
#include "game/battle/skills/buffs/UnitBuffHandler.h"
#include "game/battle/units/enemies/IEnemyService.h"
#include "game/core/channels/EnemyEventChannel.h"
#include "game/core/events/EventHub.h"

namespace Morvane::Template {

REGISTER_COMPONENT(SwarmFrenzySkill);

void SwarmFrenzySkill::OnPassiveActivate()
{
    _rate = GetSkillLevelValue(0) / 100.0f;
}

void SwarmFrenzySkill::OnEquip(const Engine::Ref<IUnit>& owner)
{
    const auto transform = owner ? owner->GetTransform() : Engine::Ref<Engine::Node>();
    _buffHandler = transform ? transform->GetComponent<UnitBuffHandler>() : Engine::Ref<UnitBuffHandler>();
    _enemyService = EnemyService();
    if (EventHub::HasInstance())
        _enemyEventChannel = EventHub::Instance()->GetEvent<EnemyEventChannel>();
    if (auto* channel = _enemyEventChannel.TryGet())
        channel->OnAliveEnemyCountChanged.Subscribe(this, &SwarmFrenzySkill::HandleAliveEnemyCountChanged);
    // The event reports only changes, so enemies already alive at equip time would not count
    // without this first refresh.
    RefreshBuff();
}

void SwarmFrenzySkill::OnUnequip(const Engine::Ref<IUnit>&)
{
    if (auto* channel = _enemyEventChannel.TryGet())
        channel->OnAliveEnemyCountChanged.Unsubscribe(this, &SwarmFrenzySkill::HandleAliveEnemyCountChanged);
    _enemyEventChannel = {};
    // The buff must go before the handler reference is dropped, since nothing could reach it
    // afterwards.
    if (UnitBuffHandler* buffs = _buffHandler.TryGet())
        buffs->RemoveBuff(EBuffType::Attack, Engine::Ref<IUnit>(this));
    _buffHandler = {};
    _enemyService = {};
}

int SwarmFrenzySkill::AliveEnemies() const
{
    const IEnemyService* service = _enemyService.TryGet();
    return service ? service->GetAliveEnemyCount() : 0;
}

void SwarmFrenzySkill::RefreshBuff()
{
    UnitBuffHandler* buffs = _buffHandler.TryGet();
    if (!buffs)
        return;
    // With no enemies the buff is taken off rather than applied with a value of zero.
    if (AliveEnemies() < 1) {
        buffs->RemoveBuff(EBuffType::Attack, Engine::Ref<IUnit>(this));
        return;
    }
    buffs->ApplyBuff(Engine::Ref<IUnit>(this), GetBuffInfo());
}

BuffInfo SwarmFrenzySkill::GetBuffInfo() const
{
    // At 5 percent per enemy and 4 enemies alive: 0.05 * 4 = 0.2.
    return BuffInfo::SelfAttack(_rate * static_cast<float>(AliveEnemies()));
}

} // namespace Morvane::Template
