/*
 * Checks how profile items are owned, worn, seen and expired, with expiry dates from the account's
 * server list and the time from the game's clock. GrantOnServer has to run before Load, since
 * loading is when the model takes its expiries. The clock starts invalid; once it is set,
 * SecondChanged lets the model take off what has expired. The last test puts the availability
 * evaluator over the same model and clock.
 */
#include "engine/base/BaseFixture.h"
#include "engine/scene/SceneFixture.h"
#include "engine/scene/SceneManager.h"
#include "game/backend/account/ServerMy.h"
#include "game/backend/account/ServerProfile.h"
#include "game/core/GameEventHub.h"
#include "game/core/channels/TimeEventChannel.h"
#include "game/core/events/EventHub.h"
#include "game/player/ModelTesting.h"
#include "game/player/profile/ProfileAvailabilityEvaluator.h"
#include "game/player/profile/UserProfileModel.h"
#include "game/tables/profile/SpecData_UserProfile.h"

namespace Morvane::Template {
namespace {

using Engine::DateTime;
using Strings = std::vector<std::string>;

/// A profile model over the game's clock and the account's profile list.
class ProfileModelTest : public Engine::Testing::SceneFixture {
protected:
    // The account data is static, so it is set up afresh here and again in TearDown; otherwise one
    // test's grants could reach the next. The clock is made invalid before the profile model is
    // created.
    void SetUp() override
    {
        BaseFixture::SetUp();
        ServerMy::Init();
        hub = Testing::AddGameEventHub();
        clock = hub->GetEvent<TimeEventChannel>();
        clock->SetInvalid();
        profile = Engine::New<UserProfileModel>(Engine::Ref<ISaveService>(saveService));
        events.Watch(profile->OnEquippedChanged, "Equipped");
        events.Watch(profile->OnProfileSeenChanged, "Seen");
        events.Watch(profile->OnProfileExpireChanged, "Expired");
    }
    // The model is disposed of first, before the account data is reset and the base teardown runs.
    void TearDown() override
    {
        profile->Dispose();
        ServerMy::Init();
        SceneFixture::TearDown();
    }
    void Load(const std::string& document) { profile->ApplyServerData(document, nullptr); }
    // Takes a JSON array of items and wraps it in the object that the account's profile data is
    // read from.
    static void GrantOnServer(const std::string& items)
    {
        ServerMy::Profile().SetProfileData(Engine::JsonValue::Parse(R"({"userProfileDataObject":)" + items + "}"));
    }

    const DateTime now = DateTime::FromParts(2026, 6, 1, 12);
    Engine::Ref<EventHub> hub;
    Engine::Ref<TimeEventChannel> clock;
    Engine::Owned<SaveManager> saveService = Engine::New<SaveManager>();
    Engine::Owned<UserProfileModel> profile;
    Testing::ModelEventLog events;
};

TEST_F(ProfileModelTest, ALoadDropsEmptySlotsAndTakesExpiriesFromTheServerNeverFromTheDocument)
{
    // Expires five seconds after now, a moment the clock checks below step across.
    GrantOnServer(R"([{"profile_id":3001,"expired_time":"2026-06-01T12:00:05+00:00"}])");
    // Slot 1001 holds nothing worth keeping and is dropped. Slot 1002 has a count of 0 too, but
    // stays because its seen mark would be lost.
    Load(R"({"_slots":[{"_profileIndex":1001,"_count":0},{"_profileIndex":1002,"_count":0,"_seen":true},)"
         R"({"_profileIndex":3001,"_count":1,"_seen":true}],"_equippedFrameIndex":3001})");
    EXPECT_FALSE(profile->FindSlotData(1001)); // not owned, not seen, no expiry
    EXPECT_TRUE(profile->FindSlotData(1002));
    EXPECT_EQ(profile->GetExpireAt(3001), now.AddSeconds(5));
    // With a slot dropped, the model no longer matches the document it came from, so it still has
    // to be saved.
    EXPECT_TRUE(profile->IsDirty());
    // The expiry of 3001 is absent from the saved text, so it has to come from the server at every
    // load.
    EXPECT_EQ(profile->ToString(),
        R"({"_slots":[{"_profileIndex":1002,"_count":0,"_seen":true},{"_profileIndex":3001,"_count":1,"_seen":true}],)"
        R"("_equippedProfileIndex":0,"_equippedFrameIndex":3001,"_equippedPrefixIndex":0,)"
        R"("_defaultPrefixApplied":false,"_equippedNamePrefixIndex":0,"_equippedNameSuffixIndex":0})");

    // The clock arrives; the worn frame shows as nothing once expired, and comes off at the next second.
    clock->SetClock(now);
    // The moment of expiry itself counts as expired: at 12:00:05 the frame shows as 0, at 12:00:00
    // as 3001.
    EXPECT_EQ(profile->GetDisplayIndex(EProfileType::Frame, now.AddSeconds(5)), 0);
    EXPECT_EQ(profile->GetDisplayIndex(EProfileType::Frame, now), 3001);
    // Nothing happens at the fourth second. At the fifth the frame comes off, raising Equipped
    // with 2, the number of Frame, and then Expired.
    clock->SecondChanged(now.AddSeconds(4));
    EXPECT_EQ(events.Take(), Strings {});
    clock->SecondChanged(now.AddSeconds(5));
    EXPECT_EQ(profile->GetEquippedFrameIndex(), 0);
    EXPECT_EQ(events.Take(), (Strings { "Equipped(2)", "Expired()" }));

    profile->FromString(profile->ToString());
    EXPECT_EQ(profile->GetExpireAt(3001), DateTime::MinValue()); // permanent until the server says again
}

TEST_F(ProfileModelTest, RenewingAnExpiredItemMarksItNewButAPastExpiryDoesNot)
{
    clock->SetClock(now);
    profile->AddCount(3001, 1);
    profile->MarkSeen(3001);
    profile->SetExpireAt(3001, now.AddDays(-1));
    EXPECT_TRUE(profile->IsExpired(3001, now));
    EXPECT_FALSE(profile->IsUsable(3001, now));
    // Throws away the raises of the preparation, so the next list covers just the two expiry
    // changes below.
    events.Take();
    profile->SetExpireAt(3001, now.AddDays(-2)); // still past
    EXPECT_TRUE(profile->IsSeen(3001));
    // Going from expired to valid for seven days counts as a renewal, so the seen mark is taken
    // back and Seen is raised.
    profile->SetExpireAt(3001, now.AddDays(7));
    EXPECT_FALSE(profile->IsSeen(3001));
    EXPECT_EQ(events.Take(), (Strings { "Expired()", "Seen(3001)" }));
    const int version = profile->ChangeVersion();
    // The same date again is no change and must not cause a save.
    profile->SetExpireAt(3001, now.AddDays(7));
    EXPECT_EQ(profile->ChangeVersion(), version);
}

TEST_F(ProfileModelTest, DefaultsAreWornWhereNothingIsAndTheDefaultTitleOnlyOncePerPlayer)
{
    profile->SetEquipped(EProfileType::Frame, 2005);
    // Already worn, so there is no second event.
    profile->SetEquipped(EProfileType::Frame, 2005);
    EXPECT_EQ(events.Take(), Strings { "Equipped(2)" });
    int version = profile->ChangeVersion();
    // A default fills an empty place: 1001 becomes worn and owned, 4001 worn and seen. The worn
    // frame 2005 wins over 2001, which does not even get a slot. A 0 offers nothing for its place.
    profile->EnsureDefaultEquipped(1001, 2001, 0, 4001, 0);
    EXPECT_EQ(profile->ChangeVersion(), version + 1); // once, with no event
    EXPECT_EQ(events.Take(), Strings {});
    EXPECT_EQ(profile->GetEquippedProfileIndex(), 1001);
    EXPECT_EQ(profile->GetEquippedFrameIndex(), 2005);
    EXPECT_EQ(profile->GetEquippedIndex(EProfileType::Prefix), 4001);
    EXPECT_TRUE(profile->IsOwned(1001));
    EXPECT_TRUE(profile->IsSeen(4001));
    EXPECT_FALSE(profile->FindSlotData(2001));

    version = profile->ChangeVersion();
    profile->EnsureDefaultEquipped(1001, 2001, 3001, 4001, 0); // the title default was applied (as none) already
    EXPECT_EQ(profile->GetEquippedTitleIndex(), 0);
    EXPECT_EQ(profile->ChangeVersion(), version);
    // None is not a place to wear something, so asking for it throws instead of giving 0.
    EXPECT_THROW(profile->GetEquippedIndex(EProfileType::None), std::out_of_range);

    auto other = Engine::New<UserProfileModel>(Engine::Ref<ISaveService>(saveService));
    // Unlike the frame above, a title worn before the title default was applied gives way: 3009
    // becomes 3001 on the first pass.
    other->SetEquipped(EProfileType::Title, 3009);
    other->EnsureDefaultEquipped(0, 0, 3001, 0, 0);
    EXPECT_EQ(other->GetEquippedTitleIndex(), 3001); // replaces a worn title
    // Made outside the fixture, so the test disposes of it itself; TearDown handles just profile.
    other->Dispose();
}

TEST_F(ProfileModelTest, AnItemIsNewOnlyWhenUnlockedNotDefaultAndNotSeen)
{
    const ProfileAvailabilityEvaluator evaluator(Engine::Ref<UserProfileModel>(profile), clock);
    // A default is unlocked without a slot or a count, and is not reported as new.
    const UserProfileData standard { .ProfileType = EProfileType::Frame, .ProfileIndex = 2001, .IsDefault = true };
    const UserProfileData limited { .ProfileType = EProfileType::Frame, .ProfileIndex = 2002 };
    EXPECT_TRUE(evaluator.IsUnlocked(standard));
    EXPECT_FALSE(evaluator.IsNew(standard));
    EXPECT_FALSE(evaluator.IsUnlocked(limited));
    profile->AddCount(2002, 1);
    profile->SetExpireAt(2002, now.AddSeconds(-1)); // expired, but no clock yet: owned is enough
    EXPECT_TRUE(evaluator.IsNew(limited));
    // With a time to compare against, the expiry one second before now takes effect and locks the
    // item although it is owned.
    clock->SetClock(now);
    EXPECT_FALSE(evaluator.IsUnlocked(limited));
    // A later expiry unlocks the item again, and as it has not been seen it is new until MarkSeen.
    profile->SetExpireAt(2002, now.AddDays(1));
    EXPECT_TRUE(evaluator.IsNew(limited));
    profile->MarkSeen(2002);
    EXPECT_FALSE(evaluator.IsNew(limited));
}

} // namespace
} // namespace Morvane::Template
