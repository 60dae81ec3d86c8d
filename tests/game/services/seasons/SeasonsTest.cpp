/*
 * Checks how season ends and the current element are decided. Rank seasons prefer an end the
 * backend reported and fall back to UTC calendar rules once it has passed. The elemental provider
 * turns a backend key into an element, tells its listeners and stores the key in the preferences
 * for the next launch. The synchronizer feeds that provider from scripted backend answers.
 */
#include "engine/device/Preferences.h"
#include "engine/scene/SceneFixture.h"
#include "game/backend/BackendClientFixture.h"
#include "game/core/GameEventHub.h"
#include "game/core/patterns/GlobalServiceLocator.h"
#include "game/services/OutGameFixture.h"
#include "game/services/pvp/PvPSeasonSchedule.h"
#include "game/services/seasons/ElementalSeasonProvider.h"
#include "game/services/seasons/RankSeasonProvider.h"

#include <stdexcept>

namespace Morvane::Template {
namespace {

using Engine::DateTime;

// Dereferences the parsed value unchecked, so the text must be a readable ISO date.
DateTime At(const char* iso)
{
    return *DateTime::ParseIso(iso);
}

TEST(PvPSeasonScheduleTest, WeeksMonthsAndTwoWeekPeriodsAreCountedInUtc)
{
    const DateTime sunday = At("2026-03-08T23:30:00Z");
    EXPECT_EQ(PvPSeasonSchedule::GetWeeklySeasonStartUtc(sunday), At("2026-03-02T00:00:00Z"));
    EXPECT_EQ(PvPSeasonSchedule::GetNextWeeklyResetUtc(sunday), At("2026-03-09T00:00:00Z"));
    // Closing comes one hour before the reset, at 23:00, so 23:30 on that Sunday is already inside
    // the closed hour.
    EXPECT_EQ(
        PvPSeasonSchedule::GetCloseUtc(PvPSeasonSchedule::GetNextWeeklyResetUtc(sunday)), At("2026-03-08T23:00:00Z"));
    // Midnight on Monday belongs to the new week, so a reset time is the start of its own week.
    EXPECT_EQ(PvPSeasonSchedule::GetWeeklySeasonStartUtc(At("2026-03-09T00:00:00Z")), At("2026-03-09T00:00:00Z"));
    EXPECT_EQ(PvPSeasonSchedule::GetWeeklySeasonStartUtc(At("2026-03-09T08:00:00+09:00")), At("2026-03-02T00:00:00Z"))
        << "placed by its UTC date, a Sunday";
    EXPECT_EQ(PvPSeasonSchedule::GetNextMonthlyResetUtc(At("2026-01-31T18:00:00Z")), At("2026-02-01T00:00:00Z"));
    EXPECT_EQ(PvPSeasonSchedule::GetNextMonthlyResetUtc(At("2026-12-10T00:00:00Z")), At("2027-01-01T00:00:00Z"));
    const DateTime anchor = At("2026-01-05T00:00:00Z");
    // Periods run from 5 January in steps of 14 days. 19 January is itself a boundary, so the
    // answer is the one after it, 2 February. Before the anchor the answer is the anchor, however
    // far off it is.
    EXPECT_EQ(
        PvPSeasonSchedule::GetNextBiweeklyResetUtc(At("2026-01-19T00:00:00Z"), anchor), At("2026-02-02T00:00:00Z"));
    EXPECT_EQ(PvPSeasonSchedule::GetNextBiweeklyResetUtc(At("2025-12-01T00:00:00Z"), anchor), anchor);
}

class RankSeasonTest : public Testing::OutGameFixture {
public:
    // Declared before the reference below, which is bound to it; members are initialised in this
    // order.
    Engine::Owned<RankSeasonProvider> owned = Engine::New<RankSeasonProvider>();
    RankSeasonProvider& seasons = *owned;
};

TEST_F(RankSeasonTest, AReportedEndHoldsUntilItPassesThenTheCalendarAnswers)
{
    EXPECT_EQ(seasons.GetSeasonEndUtc("stage", At("2026-02-10T00:00:00Z")), At("2026-03-01T00:00:00Z"));
    seasons.Apply("stage", "2026-02-15T12:00:00", 0);
    EXPECT_EQ(seasons.GetSeasonEndUtc("stage", At("2026-02-10T00:00:00Z")), At("2026-02-15T12:00:00Z"))
        << "a text without an offset is UTC";
    // At the reported end itself the report no longer counts and the calendar month answers again.
    EXPECT_EQ(seasons.GetSeasonEndUtc("stage", At("2026-02-15T12:00:00Z")), At("2026-03-01T00:00:00Z"));

    EXPECT_EQ(seasons.GetSeasonEndUtc("mission", At("2026-10-30T00:00:00Z")), At("2026-11-02T00:00:00Z"));
    EXPECT_EQ(seasons.GetSeasonEndUtc("mission", At("2026-11-02T00:00:00Z")), At("2026-11-16T00:00:00Z"));
    // The answer is 18 days ahead, more than one 14-day period: 1 October lies before the anchor
    // of the mission seasons, so the anchor is returned.
    EXPECT_EQ(seasons.GetSeasonEndUtc("mission", At("2026-10-01T00:00:00Z")), At("2026-10-19T00:00:00Z"));

    // Without a readable text the remaining seconds count from server now, once the clock is set.
    seasons.Apply("mission", "", 3600);
    EXPECT_EQ(seasons.GetSeasonEndUtc("mission", At("2026-10-01T00:00:00Z")), At("2026-10-19T00:00:00Z"));
    SetNow(At("2026-10-01T00:00:00Z"));
    seasons.Apply("mission", "soon", 3600);
    EXPECT_EQ(seasons.GetSeasonEndUtc("mission", At("2026-10-01T00:00:00Z")), At("2026-10-01T01:00:00Z"));

    EXPECT_NO_THROW(seasons.Apply("pvp", "never", 0)) << "nothing resolved: the rank type is not looked at";
    // Here there is an end to store, so the rank type is looked up, and an unknown one throws.
    EXPECT_THROW(seasons.Apply("pvp", "2026-02-15T12:00:00Z", 0), std::out_of_range);
    EXPECT_THROW(seasons.GetSeasonEndUtc("pvp", At("2026-10-01T00:00:00Z")), std::out_of_range);
}

class Elements final : public Engine::Object {
public:
    void Changed(const ESpellElement& element) { heard.push_back(element); }
    std::vector<ESpellElement> heard;
};

TEST_F(RankSeasonTest, TheElementChangesOnlyForAKnownNewKeyAndIsKeptAcrossALaunch)
{
    const auto elements = Engine::New<Elements>();
    {
        const auto provider = Engine::New<ElementalSeasonProvider>();
        EXPECT_EQ(provider->Current(), ESpellElement::None);
        provider->OnElementChanged().Subscribe(elements.Get(), &Elements::Changed);
        provider->Apply("fire");
        provider->Apply("electric");
        provider->Apply("electric");
        // An unknown key changes neither the element nor the stored key, which is still electric
        // below.
        provider->Apply("earth");
        EXPECT_EQ(provider->Current(), ESpellElement::Lightning);
        EXPECT_EQ(elements->heard, (std::vector<ESpellElement> { ESpellElement::Fire, ESpellElement::Lightning }));
    }
    EXPECT_EQ(dataFolder->Preferences().GetString("ElementalSeasonProvider.LastElementKey"), "electric");
    EXPECT_EQ(Engine::New<ElementalSeasonProvider>()->Current(), ESpellElement::Lightning) << "the next launch";
}

/// The synchronizer against a backend that answers from a script.
class ElementalSeasonSyncTest : public BackendClientTesting::BackendClientTest {
public:
    void SetUp() override
    {
        BackendClientTest::SetUp();
        Testing::AddGameEventHub();
        provider = Engine::New<ElementalSeasonProvider>();
        GlobalServiceLocator::Instance().Register<IElementalSeasonService>(provider.Get());
    }
    void TearDown() override
    {
        // Cleared first, so the locator no longer refers to the provider when the next line
        // destroys it.
        GlobalServiceLocator::Instance().Clear();
        provider.Reset();
        synchronizer.Reset();
        Engine::Testing::UnloadScenes();
        BackendClientTest::TearDown();
    }
    Engine::Owned<ElementalSeasonProvider> provider;
    Engine::Owned<ElementalSeasonSynchronizer> synchronizer = Engine::New<ElementalSeasonSynchronizer>();
};

TEST_F(ElementalSeasonSyncTest, TheElementBoardsAnswerNamesTheSeasonAndAFailureKeepsIt)
{
    // The answers are used in order. The second has HTTP status 200 as well; it fails by the code
    // and hasError in its body, and the element then has to stay Water.
    BackendClientTesting::ScriptedServer server({
        Engine::Testing::HttpAnswer(200, "", R"({"code":200,"data":{"season":3,"element":"water"}})"),
        Engine::Testing::HttpAnswer(200, "", R"({"code":500,"hasError":true})"),
    });
    Engine::CancellationSource lobby;
    Run(synchronizer->SyncAsync(lobby.Token()));
    EXPECT_EQ(provider->Current(), ESpellElement::Water);
    EXPECT_NE(
        BackendClientTesting::OpenedBody(server.Requests().at(0)).find(R"("rankType":"element")"), std::string::npos);
    Run(synchronizer->SyncAsync(lobby.Token()));
    EXPECT_EQ(provider->Current(), ESpellElement::Water);
}

} // namespace
} // namespace Morvane::Template
