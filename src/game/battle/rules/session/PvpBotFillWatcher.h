#pragma once

#include "engine/base/Task.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/Component.h"

#include <string>
#include <vector>

namespace Lockstep {
class Command;
class Frame;
class Runner;
} // namespace Lockstep

namespace Morvane::Template {

/// Fills, once per PvP match and on the room's master client only, every lane that no human took with a bot: names
/// the recorded player the lane's bot replays (when a recording was fetched for it), hands the lane to bot control,
/// and then sends the match's hero bans.
class PvpBotFillWatcher final : public Engine::Component {
    FIELDS(PvpBotFillWatcher, _fillGraceSeconds)

public:
    static constexpr int PVP_SLOT_COUNT = 4;
    static constexpr float SLOT_RESOLVE_TIMEOUT_SECONDS = 10.0f;
    static constexpr int SEND_RETRY_LIMIT = 20;
    static constexpr int BAN_SEND_RETRY_LIMIT = 60;
    static constexpr int SEND_RETRY_INTERVAL_MS = 100;
    static constexpr int REPLAY_LANE_LIMIT = 3;

    /// Once per component; later calls do nothing.
    void Begin();

    /// Sends from the local slot, trying up to `retryLimit` times 100 ms apart; false after the last failure (logged).
    Engine::Task<bool> SendCommandWithRetryAsync(
        std::shared_ptr<const Lockstep::Command> command, std::string label, int retryLimit);
    /// As many lanes hold a player in the simulation as there are active players in the room (at most four).
    bool AllMatchedHumansJoined() const;
    int CountActiveRoomPlayers() const;
    /// The heroes that are no evolution of another, ascending.
    static std::vector<int> CollectBaseHeroIndices();
    /// The lanes other than `ownLane` with no player and not yet under bot control, ascending.
    static std::vector<int> CollectEmptyLanes(const Lockstep::Frame& frame, int ownLane);
    /// How many recordings to fetch for the empty lanes with that many active humans in the room.
    static int ReplayCount(int emptyLanes, int activeRoomPlayers);

private:
    Engine::Task<> FillAsync();
    Engine::Task<> FillLanesAsync(std::vector<int> lanes);
    Engine::Task<> SendBansAsync(int ownLane);

    float _fillGraceSeconds = 5.0f;
    bool _begun = false;
};

} // namespace Morvane::Template
