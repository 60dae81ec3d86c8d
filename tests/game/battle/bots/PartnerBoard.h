#pragma once

#include "game/battle/rules/QuantumViewFrame.h"
#include "lockstep/Frame.h"
#include "simulation/state/SpellSlotComponent.h"

#include <map>

namespace Morvane::Template::Testing {

/// The bot partner's (player 2's) copies on the simulation's verified board, by spell.
inline std::map<int, int> PartnerBoard()
{
    std::map<int, int> board;
    QuantumViewFrame::Verified()->ForEach<SpellSlotComponent>(
        [&](Lockstep::EntityHandle, const SpellSlotComponent& slot) {
            if (slot.PlayerIndex == 2 && slot.Count > 0)
                board[slot.SpellIndex] += slot.Count;
        });
    return board;
}

} // namespace Morvane::Template::Testing
