#pragma once

#include <cstdint>
#include <string>

namespace Lockstep {
class Frame;
}

namespace Morvane::Template {

/// Names the players of chat and emotes by zero-based lane (the slot; 0..1 in co-op, 0..3 in PvP) and nickname.
class CommunicationLaneResolver final {
public:
    static constexpr int32_t LANE_UNKNOWN = -1;

    /// This device's human; unknown until the simulation confirmed it.
    int32_t LocalLane() const;
    /// The lane of the first player the relay actor brought into the match; unknown without a running online game,
    /// a frame or such a player.
    int32_t ResolveSenderLane(int32_t actorNumber) const;
    /// Empty for an unknown lane; the lane's match nickname, else "P{lane + 1}".
    std::string ResolveLaneNickname(int32_t lane) const;
    /// The verified frame, else the predicted one; null without a running game.
    const Lockstep::Frame* GetFrame() const;
};

} // namespace Morvane::Template
