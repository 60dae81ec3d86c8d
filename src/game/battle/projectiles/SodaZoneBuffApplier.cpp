/*
 * UpdateOccupant is meant to be called repeatedly: it compares the cell's occupant with the
 * remembered hero and moves the buff only when something changed. Remove takes the buff back by
 * type and caster, so call it before Setup changes the type, or the old buff stays on its hero.
 */
#include "game/battle/projectiles/SodaZoneBuffApplier.h"

#include "engine/scene/Node.h"
#include "game/battle/rules/map/MapCell.h"
#include "game/battle/skills/buffs/UnitBuffHandler.h"
#include "game/battle/units/common/ICellPlaceable.h"
#include "game/battle/units/heroes/IHero.h"

namespace Morvane::Template {

void SodaZoneBuffApplier::Setup(EBuffType buffType, float rate)
{
    _buffType = buffType;
    _buffRate = rate;
}

void SodaZoneBuffApplier::UpdateOccupant(const Engine::Ref<MapCell>& cell)
{
    const Engine::Ref<IHero> hero = cell ? Engine::RefCast<IHero>(cell->Occupant()) : Engine::Ref<IHero>();
    // A hero without a handler counts as served, and a buff that has vanished from the handler is
    // applied anew.
    if (hero && hero == _buffedHero && (!_buffedHandler || _buffedHandler->HasBuff(_buffType, _caster)))
        return;
    Remove();
    if (!hero)
        return;
    _buffedHero = hero;
    const auto node = hero->GetTransform();
    _buffedHandler = node ? node->GetComponent<UnitBuffHandler>() : Engine::Ref<UnitBuffHandler>();
    if (!_buffedHandler)
        return;
    BuffInfo buff;
    buff.Type = _buffType;
    buff.TargetCondition = EBuffTargetCondition::Self;
    buff.Value = _buffRate;
    _buffedHandler->ApplyBuff(_caster, buff);
}

void SodaZoneBuffApplier::Remove()
{
    if (_buffedHandler)
        _buffedHandler->RemoveBuff(_buffType, _caster);
    _buffedHero = {};
    _buffedHandler = {};
}

} // namespace Morvane::Template
