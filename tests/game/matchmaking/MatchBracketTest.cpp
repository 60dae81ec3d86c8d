/*
 * Pins down the rules behind matching without a running relay: which level brackets see each
 * other, how that view widens during a wait, which listed room a seeker takes, and the range of
 * the random match delay. Room lists are built by hand with `Room` and `Add`, then handed to the
 * selector with five criteria numbers: difficulty, the player count at which a room is full, room
 * size, own bracket and own gap. The delay test draws from the shared random generator, so it
 * seeds that first.
 */
#include "engine/base/Random.h"
#include "game/battle/bots/config/BotCommonConfig.h"
#include "game/matchmaking/MatchLevelRangeGate.h"
#include "game/matchmaking/MatchScoutCandidateSelector.h"

#include <gtest/gtest.h>

namespace Morvane::Template {
namespace {

TEST(MatchLevelRangeGate, BracketsAreFiveLevelsWideAndAGapSeesThatManyBracketsAway)
{
    EXPECT_EQ(MatchLevelRangeGate::GetBracketIndex(1), 0);
    EXPECT_EQ(MatchLevelRangeGate::GetBracketIndex(5), 0);
    EXPECT_EQ(MatchLevelRangeGate::GetBracketIndex(6), 1);
    // The arguments are own bracket, gap, other bracket: from bracket 2 a gap of 1 reaches bracket
    // 3, a gap of 0 does not, and -1 lifts the limit.
    EXPECT_TRUE(MatchLevelRangeGate::CanSee(2, 0, 2));
    EXPECT_FALSE(MatchLevelRangeGate::CanSee(2, 0, 3));
    EXPECT_TRUE(MatchLevelRangeGate::CanSee(2, 1, 3));
    EXPECT_TRUE(MatchLevelRangeGate::CanSee(2, 1, 1));
    EXPECT_TRUE(MatchLevelRangeGate::CanSee(2, -1, 9));
}

TEST(MatchLevelRangeGate, TheGapWidensWithTheWaitSqueezedToEndBeforeTheTimeOut)
{
    const MatchLevelRangeGate gate;
    struct Case {
        float elapsed, timeout;
        int32_t gap;
    };
    // At 10 s the scale is (10 - 1) / 9 = 1 and the stages end at 3, 6 and 9 s, after which the
    // gap is -1, any bracket. The probes sit just beside those ends, not on them.
    const Case cases[] = {
        { 0.0f, 10, 0 },
        { 2.9f, 10, 0 },
        { 3.1f, 10, 1 },
        { 6.1f, 10, 2 },
        { 9.1f, 10, -1 },
        // No time-out widens as a long one does.
        { 3.1f, 0, 1 },
        { 9.1f, 0, -1 },
        // 5 s: scale 4/9, the stages end at 1.33, 2.67 and 4 s.
        { 1.3f, 5, 0 },
        { 1.4f, 5, 1 },
        { 2.7f, 5, 2 },
        { 4.1f, 5, -1 },
        // A time-out of a second leaves no stage.
        { 0.0f, 1, -1 },
    };
    for (const Case& c : cases)
        EXPECT_EQ(gate.GetAllowedGap(c.elapsed, c.timeout), c.gap) << c.elapsed << " s of " << c.timeout;
    EXPECT_FLOAT_EQ(gate.CalculateScale(5), 4.0f / 9.0f);
}

// Without a bracket or gap the property is absent from the room, not zero.
Relay::RoomListEntry Room(std::string name, int32_t players, std::optional<int32_t> bracket = {},
    std::optional<int32_t> gap = {}, int32_t difficulty = 2)
{
    Relay::RoomListEntry room;
    room.Name = std::move(name);
    room.MaxPlayers = 4;
    room.PlayerCount = players;
    room.CustomProperties.InsertOrAssign("diff", difficulty);
    room.CustomProperties.InsertOrAssign("MatchInProgress", false);
    if (bracket)
        room.CustomProperties.InsertOrAssign("br", *bracket);
    if (gap)
        room.CustomProperties.InsertOrAssign("bg", *gap);
    return room;
}

class MatchScoutCandidateSelectorTest : public ::testing::Test {
protected:
    MatchScoutCandidateSelector selector { "diff", "br", "bg", { "MatchInProgress", "pvpstart" } };
    MatchScoutCandidateSelector::RoomList rooms;
    // Keyed by name, so adding a room again under the same name replaces it.
    void Add(Relay::RoomListEntry room) { rooms.insert_or_assign(room.Name, std::move(room)); }
};

TEST_F(MatchScoutCandidateSelectorTest, SkipsRoomsThatAreFullStartedOfAnotherDifficultyOrSizeAndPicksTheSmallestName)
{
    Add(Room("a-full", 2));
    Add(Room("b-hard", 1, {}, {}, 3));
    auto started = Room("c-started", 1);
    started.CustomProperties.InsertOrAssign("MatchInProgress", true);
    Add(started);
    auto big = Room("d-big", 1);
    big.MaxPlayers = 6;
    Add(big);
    auto closed = Room("e-closed", 1);
    closed.IsOpen = false;
    Add(closed);
    // The text "2" does not count as the number 2, so this room is passed over.
    auto text = Room("f-text", 1);
    text.CustomProperties.InsertOrAssign("diff", std::string("2"));
    Add(text);
    // This name sorts before "x-open", so it would win if the seeker's own room were not left out.
    Add(Room("mine", 1));
    Add(Room("y-open", 1));
    Add(Room("x-open", 1));
    const MatchScoutCriteria criteria { 2, 2, 4, 0, 0 };
    const auto chosen = selector.TrySelect(rooms, criteria, "mine", "", false);
    ASSERT_TRUE(chosen);
    EXPECT_EQ(chosen->RoomName, "x-open");
    EXPECT_TRUE(chosen->SeesMe);
    EXPECT_EQ(selector.TrySelect(rooms, criteria, "mine", "x-open", false)->RoomName, "y-open");
    // Open, unstarted rooms other than mine count their players, whatever their difficulty or size.
    EXPECT_EQ(selector.CountResidents(rooms, "mine"), 2 + 1 + 1 + 1 + 1 + 1);
}

TEST_F(MatchScoutCandidateSelectorTest, BracketsMustSeeEachOtherUnlessRoomsThatAcceptMeCount)
{
    // One bracket away from the seekers in bracket 2, with gap 0: a seeker with gap 1 sees it, but
    // the room does not see back, hence `SeesMe` is false.
    Add(Room("waiting", 1, 3, 0));
    const MatchScoutCriteria seeker { 2, 2, 4, 2, 1 };
    const auto seen = selector.TrySelect(rooms, seeker, "", "", false);
    ASSERT_TRUE(seen);
    EXPECT_FALSE(seen->SeesMe);
    EXPECT_EQ(seen->Bracket, 3);
    const MatchScoutCriteria narrow { 2, 2, 4, 2, 0 };
    EXPECT_FALSE(selector.TrySelect(rooms, narrow, "", "", false));
    EXPECT_FALSE(selector.TrySelect(rooms, narrow, "", "", true));
    // With gap 1 the room now reaches bracket 2, and the last argument lets that alone suffice
    // although the seeker's own gap is still 0.
    Add(Room("waiting", 1, 3, 1));
    const auto accepting = selector.TrySelect(rooms, narrow, "", "", true);
    ASSERT_TRUE(accepting);
    EXPECT_TRUE(accepting->SeesMe);
}

TEST_F(MatchScoutCandidateSelectorTest, APvpListTakesRoomsBelowFourPlayers)
{
    auto one = Room("one", 1, {}, {}, 10000);
    // "four" sorts before "one", so only its player count keeps it from being chosen.
    one.MaxPlayers = 6;
    auto four = Room("four", 4, {}, {}, 10000);
    four.MaxPlayers = 6;
    Add(one);
    Add(four);
    const auto chosen = selector.TrySelect(rooms, { 10000, 4, 6, 0, -1 }, "", "", true);
    ASSERT_TRUE(chosen);
    EXPECT_EQ(chosen->RoomName, "one");
}

TEST(BotCommonConfig, TheMatchDelayComesFromTheDifficultysEntryOrTheDefaults)
{
    BotCommonConfig config;
    // The bounds are given larger first, yet the delay must still fall between 3 and 9. Normal has
    // no entry and takes the default 5 to 15.
    config._matchDelayEntries = { { EDifficultyLevel::Hard, 9, 3 } };
    Engine::Random::Shared().Seed(7);
    for (int i = 0; i < 50; ++i) {
        const float hard = config.GetRandomMatchDelay(EDifficultyLevel::Hard);
        EXPECT_GE(hard, 3);
        EXPECT_LE(hard, 9);
        const float normal = config.GetRandomMatchDelay(EDifficultyLevel::Normal);
        EXPECT_GE(normal, 5);
        EXPECT_LE(normal, 15);
    }
}

} // namespace
} // namespace Morvane::Template
