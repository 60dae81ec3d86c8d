#pragma once

#include <memory>
#include <string>

namespace Lockstep {
class Frame;
}

namespace Morvane::Template {

struct BotProfileResolver;

/// The name of a duel lane's player: the lane's own nickname, else for a bot lane the recorded player it replays or
/// its persona; "P{n}" when nothing names it.
class PvpLaneNicknameResolver final {
public:
    explicit PvpLaneNicknameResolver(std::shared_ptr<const BotProfileResolver> botProfileResolver);

    bool TryResolve(const Lockstep::Frame* frame, int lane, std::string& nickname) const;
    /// Never empty.
    std::string ResolveOrFallback(const Lockstep::Frame* frame, int lane) const;
    /// 0 for a lane outside 0 to 3.
    static int GetSlotControlMode(const Lockstep::Frame& frame, int lane);
    /// The shipped bot profile asset, loaded once; nothing when it cannot be read.
    static std::shared_ptr<const BotProfileResolver> ShippedBotProfiles();

private:
    std::shared_ptr<const BotProfileResolver> _botProfileResolver;
};

/// The name a summon toast gives a one-based player index, in every kind of match.
class SummonToastNicknameResolver final {
public:
    explicit SummonToastNicknameResolver(std::shared_ptr<const BotProfileResolver> botProfileResolver);
    std::string Resolve(int playerIndex, int localPlayerIndex) const;

private:
    PvpLaneNicknameResolver _laneResolver;
};

} // namespace Morvane::Template
