/*
 * Checks the PvP season rules: when a season ends, when entry or play is refused, when a refresh
 * is due, how tickets refill and are cut, and which tier a rank belongs to. The season tests set
 * the clock, create the provider through Seasons() and feed it backend answers with Apply; until
 * then the weekly calendar fills in. Preferences carry a season's end and start from one provider
 * to the next.
 */
#include "SourceDir.h"
#include "engine/device/Preferences.h"
#include "engine/scene/Node.h"
#include "game/core/ToastKeys.h"
#include "game/core/channels/ToastEventChannel.h"
#include "game/core/patterns/GlobalServiceLocator.h"
#include "game/player/pvp/UserPvPTicketModel.h"
#include "game/services/OutGameFixture.h"
#include "game/services/pvp/PvPSeasonProvider.h"
#include "game/services/pvp/PvPServiceEndSchedule.h"
#include "game/services/pvp/PvPTicketManager.h"
#include "game/tables/pvp/SpecData_PvPRankReward.h"
#include "game/ui/lobby/pvp/PvPRankTierResolver.h"
#include "game/ui/lobby/pvp/PvPSeasonEntryGate.h"
#include "game/ui/lobby/pvp/PvPSeasonRefreshGate.h"
#include "game/ui/toolkit/toast/ToastBase.h"

#include <filesystem>

namespace Morvane::Template {
namespace {

using Engine::DateTime;

constexpr int Ticket = 90012;

DateTime Utc(int y, int mo, int d, int h = 0, int mi = 0)
{
    return DateTime::FromParts(y, mo, d, h, mi, 0);
}

/// The season services over a new player's models, the shipped tables and a server clock the test sets.
class PvPSeasonTest : public Testing::OutGameFixture {
public:
    void SetUp() override
    {
        OutGameFixture::SetUp();
        hub->GetEvent<ToastEventChannel>()->OnToastOpen.Subscribe(toasts.Get(), &Testing::ToastKeys::Opened);
        // The schedule's settings are static, so a file loaded by one test would reach the next
        // unless the defaults are put back here and in TearDown.
        PvPServiceEndSchedule::Configure({});
    }
    void TearDown() override
    {
        PvPServiceEndSchedule::Configure({});
        seasons.Reset();
        OutGameFixture::TearDown();
    }
    // The entry gate and the ticket manager are handed no provider, so tests call this before
    // creating them. A second call replaces the provider and destroys the earlier one.
    Engine::Ref<PvPSeasonProvider> Seasons()
    {
        seasons = Engine::New<PvPSeasonProvider>();
        GlobalServiceLocator::Instance().Register<IPvPSeasonService>(seasons.Get());
        return seasons;
    }
    Engine::Ref<PvPTicketManager> Tickets()
    {
        return Engine::SceneManager::ActiveScene().CreateRoot("tickets")->AddComponent<PvPTicketManager>();
    }
    std::string Stored(const char* key) const
    {
        return Engine::DataFolder::Current().Preferences().GetString(key);
    }

    Engine::Owned<PvPSeasonProvider> seasons;
    Engine::Owned<Testing::ToastKeys> toasts = Engine::New<Testing::ToastKeys>();
};

TEST_F(PvPSeasonTest, AppliedSeasonsAreKeptAcrossLaunchesAndLearnTheirStartOnRollover)
{
    SetNow(Utc(2026, 3, 4));
    auto provider = Seasons();
    // 4 March 2026 is a Wednesday, so the weekly calendar ends on Monday the 9th.
    EXPECT_EQ(provider->GetSeasonEndUtc(Utc(2026, 3, 4)), Utc(2026, 3, 9)) << "weekly until the backend speaks";
    int advanced = 0;
    struct Listener final : Engine::Object {
        int* count;
        void On(const int&) { ++*count; }
    };
    auto listener = Engine::New<Listener>();
    listener->count = &advanced;
    provider->OnSeasonAdvanced().Subscribe(listener.Get(), &Listener::On);

    provider->Apply(6, "2026-03-10T00:00:00Z", 0);
    EXPECT_EQ(Stored(PvPSeasonProvider::PREFS_KEY_END_UTC), "2026-03-10T00:00:00.0000000+00:00");
    EXPECT_EQ(provider->Season(), 6);
    provider->Apply(5, "2026-03-10T00:00:00Z", 0);
    EXPECT_EQ(provider->Season(), 6) << "a lower season number is ignored";
    EXPECT_EQ(advanced, 1);
    // No start is stored yet: a start is learned from the end of the season before, and this is
    // the first end known.
    EXPECT_FALSE(Engine::DataFolder::Current().Preferences().HasKey(PvPSeasonProvider::PREFS_KEY_START_UTC));

    // The season ends; the next answer names a later end, so the old end becomes the start.
    SetNow(Utc(2026, 3, 10, 1));
    // With no end text the end is now plus the seconds: 10 March 01:00 plus seven days gives 17
    // March 01:00. The start is the stored end, 10 March 00:00, not the hour at which the answer
    // came.
    provider->Apply(7, "", 7 * 24 * 3600);
    EXPECT_EQ(provider->GetSeasonEndUtc(Utc(2026, 3, 10, 1)), Utc(2026, 3, 17, 1)) << "from the remaining seconds";
    EXPECT_EQ(provider->GetSeasonStartUtc(Utc(2026, 3, 10, 1)), Utc(2026, 3, 10));
    // A season closes one hour before its end, here at 17 March 00:00.
    EXPECT_TRUE(provider->IsSeasonClosed(Utc(2026, 3, 17, 0, 30)));
    EXPECT_FALSE(provider->IsSeasonClosed(Utc(2026, 3, 16, 23, 59)));

    auto relaunched = Engine::New<PvPSeasonProvider>();
    EXPECT_EQ(relaunched->GetSeasonEndUtc(Utc(2026, 3, 11)), Utc(2026, 3, 17, 1));
    EXPECT_EQ(relaunched->GetSeasonStartUtc(Utc(2026, 3, 11)), Utc(2026, 3, 10));
    EXPECT_EQ(relaunched->Season(), 0) << "the number lives in memory only";
}

TEST_F(PvPSeasonTest, TheShippedSettingsMoveTheServiceEndOutOfTheWay)
{
    const PvPServiceEndSchedule builtIn;
    EXPECT_TRUE(builtIn.IsPlayEnded(Utc(2026, 11, 9)));
    // Entry stays open through 10 November, after play has ended on the 9th, and is shut from
    // midnight on the 11th.
    EXPECT_FALSE(builtIn.IsEntryEnded(Utc(2026, 11, 10, 23)));
    EXPECT_TRUE(builtIn.IsEntryEnded(Utc(2026, 11, 11)));

    PvPServiceEndSchedule::ConfigureFromFile(
        MorvaneSourceDir() / "content" / "settings" / "PvPServiceEndSchedule.json");
    const PvPServiceEndSchedule shipped;
    EXPECT_FALSE(shipped.IsPlayEnded(Utc(2098, 1, 1)));
    EXPECT_TRUE(shipped.IsPlayEnded(Utc(2099, 11, 9)));
    EXPECT_FALSE(shipped.IsEntryEnded(Utc(2099, 11, 10)));
    EXPECT_TRUE(shipped.IsEntryEnded(Utc(2099, 11, 11)));
}

TEST_F(PvPSeasonTest, TheEntryGateToastsOnlyTheFirstReasonThatBlocks)
{
    Seasons();
    PvPSeasonEntryGate gate;
    EXPECT_TRUE(gate.TryStartGame()) << "an unanchored clock lets everything pass";

    struct Case {
        DateTime now;
        bool enters, starts;
        std::vector<std::string> toasts;
    };
    // In the last hour of a week both calls refuse, with one toast each. On 9 November play has
    // ended but entry has not, so only the start is refused. 15 November 23:30 is a closing hour
    // too, yet the toast names the ended entry: that reason ranks above the closed season.
    const std::vector<Case> cases {
        { Utc(2026, 3, 4), true, true, {} },
        { Utc(2026, 3, 8, 23, 10), false, false, { "toast_pvp_season_closed", "toast_pvp_season_closed" } },
        { Utc(2026, 11, 9, 12), true, false, { "toast_pvp_play_ended" } },
        { Utc(2026, 11, 15, 23, 30), false, false, { "toast_pvp_entry_ended", "toast_pvp_entry_ended" } },
    };
    for (const Case& c : cases) {
        SetNow(c.now);
        toasts->keys.clear();
        EXPECT_EQ(gate.TryEnter(), c.enters) << c.now.ToIsoText();
        EXPECT_EQ(gate.TryStartGame(), c.starts) << c.now.ToIsoText();
        EXPECT_EQ(toasts->keys, c.toasts) << c.now.ToIsoText();
    }
}

TEST_F(PvPSeasonTest, TheRefreshGateWaitsForTheBackendToNameTheNextSeason)
{
    auto provider = Seasons();
    SetNow(Utc(2026, 3, 4));
    PvPSeasonRefreshGate gate(clock, Engine::Ref<IPvPSeasonService>(provider));
    gate.Reset();
    gate.MarkApplied(6);
    EXPECT_FALSE(gate.HasSeasonBoundaryPassed());
    SetNow(Utc(2026, 3, 9, 0, 1));
    EXPECT_TRUE(gate.HasSeasonBoundaryPassed());
    gate.MarkApplied(6);
    EXPECT_TRUE(gate.HasSeasonBoundaryPassed()) << "the same season after the boundary keeps the old end";
    // The new number makes the gate take the next boundary, 16 March by the weekly calendar.
    gate.MarkApplied(7);
    EXPECT_FALSE(gate.HasSeasonBoundaryPassed());
}

TEST_F(PvPSeasonTest, TicketsRefillDailyAndASeasonCutsTheSurplus)
{
    auto provider = Seasons();
    SetNow(Utc(2026, 3, 4, 8));
    Give(Ticket, 2);
    auto tickets = Tickets();
    auto initializing = tickets->Initialize();
    Tick();
    ASSERT_TRUE(initializing.IsDone());
    EXPECT_EQ(Held(Ticket), 5) << "a new day refills to the maximum";
    EXPECT_EQ(tickets->GetMaxTicket(), 5);

    // Adding may go over the maximum, 5 + 3 = 8; it does not cut the amount the way a new season
    // does.
    tickets->AddTicket(3);
    EXPECT_EQ(Held(Ticket), 8);
    clock->DateChanged(Utc(2026, 3, 5));
    EXPECT_EQ(Held(Ticket), 8) << "more than the maximum stays on a new day";
    provider->Apply(7, "2026-03-09T00:00:00Z", 0);
    EXPECT_EQ(Held(Ticket), 5);
    EXPECT_EQ(data->UserPvPTicketModel()->LastSeasonClampSeason(), 7);
    // Brings the count back to 8 so that a second cut would show. The recorded clamp season is
    // already 7, which prevents it.
    tickets->AddTicket(3);
    provider->Apply(7, "2026-03-09T00:00:00Z", 0);
    EXPECT_EQ(Held(Ticket), 8) << "the same season again changes nothing";

    Give(Ticket, 0);
    EXPECT_FALSE(tickets->UseTicket());
    Give(Ticket, 1);
    EXPECT_TRUE(tickets->UseTicket());
    EXPECT_EQ(Held(Ticket), 0);
}

TEST_F(PvPSeasonTest, ASaveClampedByDateThisSeasonIsNotClampedAgain)
{
    Seasons();
    SetNow(Utc(2026, 3, 4, 8));
    data->UserPvPTicketModel()->SetLastGrantDate(Utc(2026, 3, 4));
    auto tickets = Tickets();
    Give(Ticket, 9);
    tickets->TryClampBySeason(3);
    EXPECT_EQ(Held(Ticket), 5) << "no legacy date: cut";
    // A record from before clamp seasons, cut on Monday of this week by date.
    Give(Ticket, 9);
    data->UserPvPTicketModel()->FromString(
        R"({"_lastSeasonClampDate": "2026-03-02T01:00:00Z", "_lastGrantDate": "2026-03-04T00:00:00Z"})");
    // 2 March is the Monday of the current week, so the old date counts as this season's cut and
    // the 9 tickets stay. Season 4 is recorded all the same, which lets later checks go by number.
    tickets->TryClampBySeason(4);
    EXPECT_EQ(Held(Ticket), 9);
    EXPECT_EQ(data->UserPvPTicketModel()->LastSeasonClampSeason(), 4);
}

TEST_F(PvPSeasonTest, TiersGoByRankRangeFirstThenByTheHighestScoreReached)
{
    // An End_Rank of 0 marks a tier that goes by score. The score rows are not sorted, so the
    // highest minimum reached has to be searched for: 700 passes 0 and 500 but not 2000, which
    // gives silver.
    Rows<SpecData_PvPRankReward>(R"([
        {"Idx": 1, "Start_Rank": 1, "End_Rank": 10, "RankIcon": "top"},
        {"Idx": 2, "End_Rank": 0, "Min_Score": 500, "RankIcon": "silver"},
        {"Idx": 3, "End_Rank": 0, "Min_Score": 2000, "RankIcon": "gold"},
        {"Idx": 4, "End_Rank": 0, "Min_Score": 0, "RankIcon": "bronze"},
        {"Idx": 5, "End_Rank": 0, "Min_Score": 0, "RankIcon": "bronze2"}])");
    PvPRankTierResolver resolver(tables->Manager()->GetSpecData<SpecData_PvPRankReward>());
    // A score of 5000 is also enough for gold, but rank 3 lies in the range 1 to 10, which is
    // looked at first.
    EXPECT_EQ(resolver.Resolve(3, 5000)->RankIcon, "top");
    EXPECT_EQ(resolver.Resolve(50, 5000)->RankIcon, "gold");
    EXPECT_EQ(resolver.Resolve(50, 700)->RankIcon, "silver");
    EXPECT_EQ(resolver.Resolve(50, 10)->RankIcon, "bronze") << "the earlier of equal minimums";
    EXPECT_FALSE(resolver.Resolve(0, 5000)) << "unranked";
    EXPECT_EQ(resolver.GetLowestTier()->RankIcon, "bronze");
}

} // namespace
} // namespace Morvane::Template
