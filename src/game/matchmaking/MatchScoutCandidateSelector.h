#pragma once

#include "relay/Protocol.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace Morvane::Template {

/// What a seeker looks for in the lobby's room list.
struct MatchScoutCriteria {
    int32_t MatchFilterValue = 0; // the "diff" to match
    int32_t RequiredPlayers = 0;
    int32_t RoomMaxPlayers = 0;
    int32_t MyBracket = 0;
    int32_t MyAllowedGap = -1; // -1: any
};

/// A room worth joining: whether its own gap accepts the seeker, and its bracket.
struct MatchScoutCandidate {
    std::string RoomName;
    bool SeesMe = false;
    int32_t Bracket = 0;
};

/// Picks the room to join or merge with from a lobby list, by difficulty, fill, start flags and the mutual
/// visibility of brackets. The ordinally smallest acceptable name wins, so every client picks alike.
class MatchScoutCandidateSelector final {
public:
    MatchScoutCandidateSelector(std::string difficultyPropertyKey, std::string bracketPropertyKey,
        std::string bracketGapPropertyKey, std::vector<std::string> startedFlagKeys);

    using RoomList = std::map<std::string, Relay::RoomListEntry>;

    std::optional<MatchScoutCandidate> TrySelect(const RoomList& rooms, const MatchScoutCriteria& criteria,
        const std::string& myRoomName, const std::string& excludedRoomName, bool includeRoomsAcceptingMe) const;
    /// Any started flag holds the boolean true.
    bool IsStarted(const Relay::Properties& properties) const;
    /// Players in the other open rooms that have not started.
    int32_t CountResidents(const RoomList& rooms, const std::string& myRoomName) const;

private:
    std::string _difficultyPropertyKey;
    std::string _bracketPropertyKey;
    std::string _bracketGapPropertyKey;
    std::vector<std::string> _startedFlagKeys;
};

/// Reads a property as the relay's plain integer or boolean; another type counts as missing.
std::optional<int32_t> ReadIntProperty(const Relay::Properties& properties, const std::string& key);
bool ReadFlagProperty(const Relay::Properties& properties, const std::string& key);

} // namespace Morvane::Template
