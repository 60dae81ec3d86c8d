#pragma once

#include "lockstep/EntityHandle.h"

#include <cstdint>

namespace Morvane::Template {

/// The key of a hero in the bot's per-hero memory: a transformed or re-summoned hero is a new entity and starts
/// fresh. Wraps in 32 bits.
inline int BotHeroKey(Lockstep::EntityHandle entity)
{
    return static_cast<int>(static_cast<uint32_t>(entity.Index) * 59209u + static_cast<uint32_t>(entity.Version));
}

/// A total order over entities, for ordered containers.
inline int64_t BotEntityOrder(Lockstep::EntityHandle entity)
{
    return (int64_t(entity.Index) << 32) | int64_t(uint32_t(entity.Version));
}

} // namespace Morvane::Template
