/*
 * Spawns a projectile at the target and gives nearby heroes an attack-speed buff that one shared
 * countdown takes away. OnExecute leads to ApplyNearbyBuff, which records the buffed handlers and
 * restarts the countdown. Expiry and deactivation both end in RemoveBuffFromAllHeroes, which
 * empties that record.
 */
#include "game/battle/skills/impl/IceWallSkill.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"
#include "game/battle/projectiles/ProjectileManager.h"
#include "game/battle/rules/match/PvpMatchSession.h"
#include "game/battle/skills/buffs/UnitBuffHandler.h"
#include "game/battle/units/captain/ICaptain.h"
#include "game/battle/units/common/IAllyUnit.h"
#include "game/battle/units/common/ICellPlaceable.h"
#include "game/core/util/GameSpeedHelper.h"

#include <algorithm>

namespace Morvane::Template {

REGISTER_COMPONENT(IceWallSkill);

BuffInfo IceWallSkill::GetBuffInfo() const
{
    BuffInfo buff;
    buff.Type = EBuffType::AttackSpeed;
    buff.TargetCondition = EBuffTargetCondition::NearbyRange;
    buff.Value = GetSkillLevelValue(2) / 100.0f;
    buff.Duration = GetSkillLevelValue(1);
    buff.Range = 1.0f;
    buff.OwnerPlayerIndex = 0;
    buff.NonStacking = true;
    return buff;
}

void IceWallSkill::OnExecute(const Engine::Ref<IEnemy>& target)
{
    if (!target || !Projectiles())
        return;
    ProjectileRequest request = CreateProjectileRequest(SkillDamage(GetSkillLevelValue(0) / 100.0f));
    request.Values = EffectiveSkillValues();
    Projectiles()->SpawnAtTarget(request, target);
    ApplyNearbyBuff();
}

void IceWallSkill::ApplyNearbyBuff()
{
    const BuffInfo buff = GetBuffInfo();
    // The skill itself is the source of the buff, and RemoveBuffFromAllHeroes passes the same
    // source to take it off again.
    const Engine::Ref<IUnit> self(this);
    for (const auto& unit : _resolver.Resolve(_context.Owner, buff)) {
        // The allied units are heroes and captains; in PvP only the owner's own heroes.
        if (!Engine::RefCast<IAllyUnit>(unit) || Engine::RefCast<ICaptain>(unit))
            continue;
        if (PvpMatchSession::IsActive()) {
            const auto placeable = Engine::RefCast<ICellPlaceable>(unit);
            if (!placeable || placeable->OwnerPlayerIndex() != _context.OwnerPlayerIndex)
                continue;
        }
        const auto component = Engine::RefCast<Engine::Component>(unit);
        const auto handler = component ? component->GetComponent<UnitBuffHandler>() : Engine::Ref<UnitBuffHandler>();
        if (!handler)
            continue;
        handler->ApplyBuff(self, buff);
        // A hero reached by a second wall before expiry is already listed, and one entry is enough
        // for its removal.
        if (std::ranges::find(_buffedHandlers, handler) == _buffedHandlers.end())
            _buffedHandlers.push_back(handler);
    }
    // The pending countdown is cancelled before a new one starts, or the older wait would strip
    // the fresh buff early. With 5 seconds of buff and a second wall at second 3, the removal
    // falls at 8 instead of 5.
    if (_expiry)
        _expiry->Cancel();
    _expiry.emplace();
    ExpireAfterAsync(buff.Duration, _expiry->Token()).Forget();
}

Engine::Task<> IceWallSkill::ExpireAfterAsync(float seconds, Engine::CancellationToken token)
{
    co_await GameSpeedHelper::DelayGameTime(seconds, token);
    RemoveBuffFromAllHeroes();
}

void IceWallSkill::RemoveBuffFromAllHeroes()
{
    const Engine::Ref<IUnit> self(this);
    // The list is swapped for an empty one before the loop, so a repeated call finds nothing left
    // to remove.
    for (const auto& handler : std::exchange(_buffedHandlers, {}))
        if (handler)
            handler->RemoveBuff(EBuffType::AttackSpeed, self);
}

void IceWallSkill::OnDeactivate()
{
    if (_expiry)
        _expiry->Cancel();
    _expiry.reset();
    RemoveBuffFromAllHeroes();
}

} // namespace Morvane::Template
