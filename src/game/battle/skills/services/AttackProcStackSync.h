#pragma once

#include "lockstep/EntityHandle.h"

#include <cstdint>

namespace Morvane::Template {

/// Reads a hero's attack-proc stack from the verified frame and tells the simulation of a gain; the simulation keeps
/// the larger of its stack and the one sent, so every client ends with the same count.
class AttackProcStackSync final {
public:
    static constexpr int32_t ActionGain = 105;

    /// 0 without an entity, a verified frame or a hero component.
    static int ReadStack(Lockstep::EntityHandle heroEntity);
    /// The hero's kills in the verified frame; 0 when they cannot be read.
    static int ReadKillCount(Lockstep::EntityHandle heroEntity);
    static void SendGain(Lockstep::EntityHandle heroEntity, int32_t skillIndex, int32_t totalStack);
};

} // namespace Morvane::Template
