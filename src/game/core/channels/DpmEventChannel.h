/*
 * Passes each reported hit, with the unit, player index and damage, straight to the listeners of
 * `OnDamageDealt`; no running total is kept here.
 */
#pragma once

#include "engine/base/Ref.h"
#include "game/core/events/ChannelEvent.h"
#include "game/core/events/EventChannel_Base.h"

#include <cstdint>

namespace Morvane::Template {

class IUnit;

/// Damage dealt, for the damage statistics.
class DpmEventChannel final : public EventChannel_Base {
public:
    ChannelEvent<Engine::Ref<IUnit>, int32_t, int64_t> OnDamageDealt;

    void DamageDealt(const Engine::Ref<IUnit>& owner, int32_t playerIndex, int64_t damage) const
    {
        OnDamageDealt.Raise(owner, playerIndex, damage);
    }
};

} // namespace Morvane::Template
