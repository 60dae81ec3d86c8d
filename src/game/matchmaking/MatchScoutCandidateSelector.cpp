/*
 * Filters a lobby room list down to a single candidate and counts the players waiting in it.
 * TrySelect rejects rooms by their plain fields first, then by properties, and compares brackets
 * through MatchLevelRangeGate in both directions. The property readers tolerate missing or
 * differently typed values. Nothing is kept between calls, so a result depends on the arguments
 * and the configured keys.
 */
#include "game/matchmaking/MatchScoutCandidateSelector.h"

#include "game/matchmaking/MatchLevelRangeGate.h"

namespace Morvane::Template {

std::optional<int32_t> ReadIntProperty(const Relay::Properties& properties, const std::string& key)
{
    const Relay::PropertyValue* found = properties.Find(key);
    if (!found)
        return std::nullopt;
    // The stored type must match exactly: an integer held in another width reads as missing and is
    // not converted.
    if (const auto* value = std::get_if<int32_t>(found))
        return *value;
    return std::nullopt;
}

bool ReadFlagProperty(const Relay::Properties& properties, const std::string& key)
{
    const Relay::PropertyValue* found = properties.Find(key);
    if (!found)
        return false;
    const auto* value = std::get_if<bool>(found);
    return value && *value;
}

MatchScoutCandidateSelector::MatchScoutCandidateSelector(std::string difficultyPropertyKey,
    std::string bracketPropertyKey, std::string bracketGapPropertyKey, std::vector<std::string> startedFlagKeys)
    : _difficultyPropertyKey(std::move(difficultyPropertyKey))
    , _bracketPropertyKey(std::move(bracketPropertyKey))
    , _bracketGapPropertyKey(std::move(bracketGapPropertyKey))
    , _startedFlagKeys(std::move(startedFlagKeys))
{
}

bool MatchScoutCandidateSelector::IsStarted(const Relay::Properties& properties) const
{
    for (const std::string& key : _startedFlagKeys)
        if (ReadFlagProperty(properties, key))
            return true;
    return false;
}

std::optional<MatchScoutCandidate> MatchScoutCandidateSelector::TrySelect(const RoomList& rooms,
    const MatchScoutCriteria& criteria, const std::string& myRoomName, const std::string& excludedRoomName,
    bool includeRoomsAcceptingMe) const
{
    std::optional<MatchScoutCandidate> best;
    for (const auto& [name, room] : rooms) {
        if (room.Removed || !room.IsOpen)
            continue;
        if (room.Name == myRoomName || room.Name == excludedRoomName)
            continue;
        if (room.MaxPlayers != criteria.RoomMaxPlayers)
            continue;
        // RequiredPlayers is an exclusive limit: with 2 required, a room holding 1 passes while 0
        // or 2 are skipped.
        if (room.PlayerCount < 1 || room.PlayerCount >= criteria.RequiredPlayers)
            continue;
        const auto difficulty = ReadIntProperty(room.CustomProperties, _difficultyPropertyKey);
        if (!difficulty || *difficulty != criteria.MatchFilterValue)
            continue;
        if (IsStarted(room.CustomProperties))
            continue;
        // A room that lists no bracket stays acceptable: it is treated as accepting the seeker and
        // as being in the seeker's own bracket.
        MatchScoutCandidate candidate { room.Name, true, criteria.MyBracket };
        if (const auto bracket = ReadIntProperty(room.CustomProperties, _bracketPropertyKey)) {
            const int32_t gap = ReadIntProperty(room.CustomProperties, _bracketGapPropertyKey).value_or(0);
            const bool iSeeIt = MatchLevelRangeGate::CanSee(criteria.MyBracket, criteria.MyAllowedGap, *bracket);
            const bool itSeesMe = MatchLevelRangeGate::CanSee(*bracket, gap, criteria.MyBracket);
            // With seeker bracket 4 and gap 1, a room in bracket 2 with gap 2 is outside the
            // seeker's range but accepts the seeker, so it passes when includeRoomsAcceptingMe is
            // set. A room without a listed gap accepts its own bracket alone.
            if (!iSeeIt && !(includeRoomsAcceptingMe && itSeesMe))
                continue;
            candidate.SeesMe = itSeesMe;
            candidate.Bracket = *bracket;
        }
        // Acceptable rooms are ranked by name alone; bracket distance and fill play no part.
        if (!best || candidate.RoomName < best->RoomName)
            best = std::move(candidate);
    }
    return best;
}

int32_t MatchScoutCandidateSelector::CountResidents(const RoomList& rooms, const std::string& myRoomName) const
{
    int32_t residents = 0;
    for (const auto& [name, room] : rooms) {
        // Difficulty, bracket and room size are not tested here, so the count includes players
        // whom this seeker could not join.
        if (room.Removed || !room.IsOpen || room.Name == myRoomName || IsStarted(room.CustomProperties))
            continue;
        residents += room.PlayerCount;
    }
    return residents;
}

} // namespace Morvane::Template
