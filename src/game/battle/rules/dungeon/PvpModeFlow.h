#pragma once

#include "game/battle/rules/dungeon/DungeonFlowBase.h"
#include "lockstep/EventDispatcher.h"

#include <cstdint>

struct EventPvpMatchEndEvent;

namespace Morvane::Template {

/// The PvP match's flow: when the simulation ends the match, only first place of the local lane is a win.
class PvpModeFlow final : public DungeonFlowBase {
    FIELDS(PvpModeFlow)

public:
    EDungeonType DungeonType() const override { return EDungeonType::PvP; }
    void Begin() override;
    void Cleanup() override;

    /// The verified rank (1 to 4) of the local lane; 0 when the lane or the frame is unknown.
    static int32_t LocalLaneRank();
    void HandleMatchEnd(const EventPvpMatchEndEvent& e);

private:
    Lockstep::Subscription _matchEndSubscription;
};

} // namespace Morvane::Template
