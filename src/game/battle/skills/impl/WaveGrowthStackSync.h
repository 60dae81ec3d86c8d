#pragma once

#include "lockstep/EntityHandle.h"

namespace Morvane::Template {

/// The wave-growth stack as the simulation keeps it: read from the verified frame, raised by sending the new total.
class WaveGrowthStackSync final {
public:
    /// 0 for no entity, no verified frame, or an entity that is gone or no hero there.
    static int ReadStack(Lockstep::EntityHandle heroEntity);
    /// Sends the new total (not the gain); the simulation never lowers the stack.
    static void SendGain(Lockstep::EntityHandle heroEntity, int skillIndex, int totalStack);
};

} // namespace Morvane::Template
