/*
 * Exercises the saved state of three player events: the calls that change it, the change events
 * and version they raise, and its JSON text. Dates are passed in by the caller, so day changes are
 * played through by adding hours or days to one fixed Monday. Two ideas recur: a call that changes
 * nothing should mostly leave the version alone, and a new season starts the record over.
 */
#include "game/player/ModelTesting.h"
#include "game/player/event/UserSeasonSkinEventModel.h"
#include "game/player/event/UserSpecialEventModel.h"
#include "game/player/event/UserTripleSevenEventModel.h"

namespace Morvane::Template::Testing {

/// A content module's state, kept inside the event's document.
struct RouletteState {
    int spins = 0;
    std::vector<int> prizes;
    // The order given here is also the order of the fields in the JSON text, which the payload
    // check below compares literally.
    FIELDS(RouletteState, spins, prizes)
};

} // namespace Morvane::Template::Testing

namespace Morvane::Template {
namespace {

using Engine::DateTime;
using Testing::RouletteState;
using EventModelsTest = Testing::PlayerModelTest;
using Strings = std::vector<std::string>;

// Ten in the morning leaves room to add five or ten hours and still be on the same day.
const DateTime monday = DateTime::FromParts(2026, 3, 2, 10);

TEST_F(EventModelsTest, TheSpecialEventsAttendanceOpensDailyUntilItsLastDayAndASeasonWipesTheRecord)
{
    auto event = Make<UserSpecialEventModel>();
    events.Watch(event->OnChanged, "Changed");
    events.Watch(event->OnSeasonChanged, "Season");
    event->ApplySeason(4);
    EXPECT_EQ(events.Take(), (Strings { "Season()", "Changed()" }));
    const int version = event->ChangeVersion();
    event->RefreshAttendDailyGate(monday, 2); // claimable already: nothing
    EXPECT_EQ(event->ChangeVersion(), version);
    // Day 1 is claimed, so five hours later the gate stays shut and a day later it opens for day
    // 2. That is the last day here, so after its claim the gate stays shut for good, although the
    // target has moved on to 3.
    event->ClaimAttend(monday);
    event->RefreshAttendDailyGate(monday.AddHours(5), 2);
    EXPECT_FALSE(event->AttendCanClaimToday());
    event->RefreshAttendDailyGate(monday.AddDays(1), 2);
    EXPECT_TRUE(event->AttendCanClaimToday());
    event->ClaimAttend(monday.AddDays(1));
    event->RefreshAttendDailyGate(monday.AddDays(5), 2);
    EXPECT_FALSE(event->AttendCanClaimToday());
    EXPECT_TRUE(event->IsAttendClaimed(2));
    EXPECT_TRUE(event->IsAttendCurrentTarget(3));

    // Each of these calls has nothing to change. The unary plus turns every lambda into a plain
    // function pointer, without which the list would have no common element type.
    for (const auto change : { +[](UserSpecialEventModel& m) { m.AddEventScore(0); },
             +[](UserSpecialEventModel& m) { m.AddRankingScore(-5); },
             +[](UserSpecialEventModel& m) { m.AddPassBoxCount(0); },
             +[](UserSpecialEventModel& m) { m.MarkOpenPopupSeen(); } }) {
        // Marks the popup before the version is read, so the last entry of the list is a repeated
        // mark and not a first one.
        event->MarkOpenPopupSeen();
        const int before = event->ChangeVersion();
        change(*event);
        EXPECT_EQ(event->ChangeVersion(), before);
    }
    event->SetPassRewardClaimed(3, 1);
    EXPECT_TRUE(event->IsPassRewardClaimed(3, 1));
    EXPECT_FALSE(event->IsPassRewardClaimed(3, 0));
    // A claimed pair is saved as one number, here 7 for (3, 1); the pair (3, 0) must map to
    // another number or the two rewards would be claimed together.
    EXPECT_NE(event->ToString().find(R"("_claimedPassRewardList":[7])"), std::string::npos);
    event->AddExchangePurchase(9);
    event->AddExchangePurchase(9);
    EXPECT_EQ(event->GetExchangePurchaseCount(9), 2);

    event->ApplySeason(5);
    EXPECT_EQ(event->AttendCurrentDay(), 1);
    EXPECT_EQ(event->GetExchangePurchaseCount(9), 0);
    EXPECT_FALSE(event->HasSeenOpenPopup());
}

TEST_F(EventModelsTest, AModuleStateIsJsonInsideTheDocumentAndReadsAsDefaultWhenMissingOrBroken)
{
    auto event = Make<UserSpecialEventModel>();
    EXPECT_EQ(event->GetModuleState<RouletteState>("roulette").spins, 0);
    EXPECT_EQ(event->ToString().find("roulette"), std::string::npos); // a read adds nothing
    // The module's state is stored as a string that itself contains JSON, hence the escaped
    // quotes. The event's own document need not know the module's fields.
    event->SetModuleState("roulette", RouletteState { 3, { 1, 2 } });
    EXPECT_NE(event->ToString().find(R"("_moduleStates":[{"_moduleKey":"roulette",)"
                                     R"("_payload":"{\"spins\":3,\"prizes\":[1,2]}"}])"),
        std::string::npos)
        << event->ToString();
    auto copy = Make<UserSpecialEventModel>();
    copy->FromString(event->ToString());
    EXPECT_EQ(copy->GetModuleState<RouletteState>("roulette").prizes, (std::vector<int> { 1, 2 }));
    // Four payloads are strings that do not hold a readable state, among them a cut-off object and
    // a text where a number belongs; the last is a null where the string should be. All fall back
    // to zero spins without failing.
    for (const char* payload : { R"("")", R"("null")", R"("{")", R"("{\"spins\":\"many\"}")", "null" }) {
        copy->FromString(std::string(R"({"_moduleStates":[{"_moduleKey":"roulette","_payload":)") + payload + "}]}");
        EXPECT_EQ(copy->GetModuleState<RouletteState>("roulette").spins, 0) << payload;
    }
}

TEST_F(EventModelsTest, AdClaimsCountTodayFromOneOnANewUtcDay)
{
    auto skin = Make<UserSeasonSkinEventModel>();
    skin->RecordFreeClaim(true, monday);
    skin->RecordFreeClaim(true, monday.AddHours(1));
    EXPECT_EQ(skin->AdClaimedToday(), 2);
    // The count for today goes 1, 2 and then back to 1 on the next day, while the total runs on to
    // 3. The flag decides which counter a claim belongs to.
    skin->RecordFreeClaim(true, monday.AddDays(1));
    EXPECT_EQ(skin->AdClaimedToday(), 1);
    EXPECT_EQ(skin->AdClaimedCount(), 3);
    skin->RecordFreeClaim(false, monday.AddDays(1));
    EXPECT_EQ(skin->FreeClaimedCount(), 1);
    EXPECT_EQ(skin->FreeClaimDate(), monday.AddDays(1));
}

TEST_F(EventModelsTest, SeasonSkinMissionsClearForTheirDayAndDrawsRaiseOnlyTheirCount)
{
    auto skin = Make<UserSeasonSkinEventModel>();
    events.Watch(skin->OnChanged, "Changed");
    events.Watch(skin->OnDrawCountChanged, "Draws");
    skin->AddDrawCount(0);
    skin->AddDrawCount(3);
    skin->SetMissionCleared(11, monday);
    EXPECT_TRUE(skin->IsMissionCleared(11, monday.AddHours(10)));
    EXPECT_FALSE(skin->IsMissionCleared(11, monday.AddDays(1))); // the list still holds it
    // Clearing a mission on a new day drops the previous day's list, so 11 does not come back as
    // cleared under the new date.
    skin->SetMissionCleared(12, monday.AddDays(1));
    EXPECT_FALSE(skin->IsMissionCleared(11, monday.AddDays(1)));
    skin->SetPityClaimed(50);
    skin->SetPityClaimed(50);
    // Adding zero draws is silent, and adding three raises only the draw event. The four Changed
    // entries belong to the two missions and the two pity calls, the repeated one included.
    EXPECT_EQ(events.Take(), (Strings { "Draws(3)", "Changed()", "Changed()", "Changed()", "Changed()" }));
    skin->ApplySeason(2);
    EXPECT_FALSE(skin->IsPityClaimed(50));
    EXPECT_EQ(events.Take(), (Strings { "Changed()", "Draws(0)" }));

    auto triple = Make<UserTripleSevenEventModel>();
    triple->SetStepClaimed(1);
    const int version = triple->ChangeVersion();
    // Here a repeated claim does nothing: the version stays and the step is listed once.
    triple->SetStepClaimed(1);
    EXPECT_EQ(triple->ChangeVersion(), version);
    EXPECT_EQ(triple->ToString(), R"({"_claimedStepList":[1]})");
}

} // namespace
} // namespace Morvane::Template
