#pragma once

#include "engine/base/Ref.h"
#include "game/battle/skills/buffs/BuffInfo.h"

namespace Morvane::Template {

class IHero;
class IUnit;
class MapCell;
class UnitBuffHandler;

/// Keeps a soda zone's one buff on whichever hero stands on the zone's cell now: exactly one hero holds it.
class SodaZoneBuffApplier final {
public:
    explicit SodaZoneBuffApplier(Engine::Ref<IUnit> caster)
        : _caster(std::move(caster))
    {
    }

    void Setup(EBuffType buffType, float rate);
    void UpdateOccupant(const Engine::Ref<MapCell>& cell);
    void Remove();
    const Engine::Ref<IHero>& BuffedHero() const noexcept { return _buffedHero; }

private:
    Engine::Ref<IUnit> _caster;
    EBuffType _buffType = EBuffType::None;
    float _buffRate = 0.0f;
    Engine::Ref<IHero> _buffedHero;
    Engine::Ref<UnitBuffHandler> _buffedHandler;
};

} // namespace Morvane::Template
