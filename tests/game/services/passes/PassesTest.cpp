/*
 * Checks two time-bound shop services against a clock the test sets. The magic pass score is the
 * points held minus a baseline taken when a period starts, and premium needs a purchase dated
 * inside the current 30-day period. The membership tests write account data into the shared server
 * info, raise its update signal and read back which memberships are active; purchase records count
 * where the account gives no readable date.
 */
#include "game/backend/account/ServerMy.h"
#include "game/player/pass/UserMagicPassModel.h"
#include "game/player/shop/UserIapPurchaseModel.h"
#include "game/services/OutGameFixture.h"
#include "game/services/passes/MagicPassService.h"
#include "game/services/passes/MembershipManager.h"
#include "game/tables/shop/SpecData_Membership.h"

namespace Morvane::Template {
namespace {

using Engine::DateTime;

constexpr int PassPoint = 90010, PassProduct = 800025, VipProduct = 800026;

// Nine in the morning, not midnight, so an end date cut to whole days would fail the comparisons
// with Start plus 30 days.
const DateTime Start = DateTime::FromParts(2026, 12, 1, 9, 0, 0);

class MagicPassTest : public Testing::OutGameFixture {
public:
    void SetUp() override
    {
        OutGameFixture::SetUp();
        SetNow(Start);
        pass = Engine::New<MagicPassService>(data, tables->Manager());
        pass->Initialize();
        model = data->UserMagicPassModel();
    }
    void TearDown() override
    {
        pass.Reset();
        OutGameFixture::TearDown();
    }
    void Buy(const DateTime& at) { data->UserIapPurchaseModel()->AddPurchaseRecord(PassProduct, at); }

    Engine::Owned<MagicPassService> pass;
    Engine::Ref<UserMagicPassModel> model;
};

TEST_F(MagicPassTest, TheScoreCountsFromThePeriodsStartAndNeverGoesBelowZero)
{
    Give(PassPoint, 500);
    pass->StartPeriodIfNeeded();
    EXPECT_EQ(model->EndDate(), Start.AddDays(30));
    EXPECT_EQ(pass->GetCurrentScore(), 500) << "a first period counts from 0";
    pass->StartPeriodIfNeeded();
    EXPECT_EQ(model->EndDate(), Start.AddDays(30)) << "once only";

    // Moves the baseline up to the 500 held, so the 120 added next score 620 - 500 = 120.
    pass->ResetPass();
    EXPECT_EQ(pass->GetCurrentScore(), 0);
    ASSERT_TRUE(Add(PassPoint, 120));
    EXPECT_EQ(pass->GetCurrentScore(), 120);
    // The loss leaves 420, under the baseline of 500. The next tick lowers the baseline to 420;
    // left at 500, the next 80 points earned would not show in the score.
    ASSERT_TRUE(Add(PassPoint, -200));
    EXPECT_EQ(Held(PassPoint), 420);
    TickAt(Start.AddSeconds(1));
    EXPECT_EQ(model->ScoreBaseline(), 420);
    EXPECT_EQ(pass->GetCurrentScore(), 0);
}

TEST_F(MagicPassTest, PremiumIsBoughtForEachPeriodAndLatePointsCountForTheNext)
{
    pass->StartPeriodIfNeeded();
    EXPECT_FALSE(pass->IsPremiumActive());
    // Dated at the very start of the period, which counts as inside it.
    Buy(Start);
    EXPECT_TRUE(pass->IsPremiumActive());
    ASSERT_TRUE(Add(PassPoint, 300));

    // The period ends; points granted within that second, before its tick, belong to the new one.
    const DateTime end = model->EndDate();
    SetNow(end);
    // Adding points rolls the period before the amount lands: the baseline becomes the 300 held,
    // and 350 - 300 = 50 is the new score.
    ASSERT_TRUE(Add(PassPoint, 50));
    EXPECT_EQ(model->EndDate(), end.AddDays(30));
    EXPECT_EQ(pass->GetCurrentScore(), 50);
    EXPECT_FALSE(pass->IsPremiumActive()) << "the earlier period's purchase";
    TickAt(end);
    EXPECT_EQ(model->EndDate(), end.AddDays(30)) << "the tick finds nothing more to roll";
    Buy(end);
    EXPECT_TRUE(pass->IsPremiumActive());

    // Left for two periods, the next tick starts a new one from that tick.
    const DateTime later = end.AddDays(75);
    TickAt(later);
    // Counting on from the old dates would give end plus 90 days; starting from the tick gives end
    // plus 105.
    EXPECT_EQ(model->EndDate(), later.AddDays(30));
    EXPECT_FALSE(pass->IsPremiumActive());
}

class MembershipTest : public Testing::OutGameFixture {
public:
    void SetUp() override
    {
        OutGameFixture::SetUp();
        SetNow(Now);
        // The account info is reached through static calls and shared by the tests in a process,
        // so it is initialised both before and after each one.
        ServerMy::Init();
        memberships = Engine::SceneManager::ActiveScene().CreateRoot("memberships")->AddComponent<MembershipManager>();
        auto initializing = memberships->Initialize(data);
        ASSERT_TRUE(initializing.IsDone());
        memberships->OnMembershipChanged().Subscribe(counter.Get(), &Counter::Count);
    }
    void TearDown() override
    {
        ServerMy::Init();
        OutGameFixture::TearDown();
    }
    static void Update(bool speedPlay, std::string vip, std::string vvip)
    {
        ServerInfo& info = ServerMy::Info();
        info.EnableSpeedPlay = speedPlay;
        info.VipExpiredDate = std::move(vip);
        info.VvipExpiredDate = std::move(vvip);
        // Raised last, so a listener reads the three new values together.
        info.OnUpdateUserData.Raise();
    }

    struct Counter final : Engine::Object {
        void Count() { ++changes; }
        int changes = 0;
    };
    static inline const DateTime Now = DateTime::FromParts(2026, 12, 20, 12, 0, 0);
    Engine::Owned<Counter> counter = Engine::New<Counter>();
    Engine::Ref<MembershipManager> memberships;
};

TEST_F(MembershipTest, TheAccountsDatesDecideAndVvipNeedsSpeedPlay)
{
    EXPECT_FALSE(memberships->IsVipActive());
    EXPECT_FALSE(memberships->IsVvipActive());
    // Midnight at +09:00 is 15:00 UTC on the 20th, three hours after Now, so VIP is still running.
    Update(false, "2026-12-21T00:00:00+09:00", "2027-01-31T00:00:00Z");
    EXPECT_EQ(counter->changes, 1);
    EXPECT_TRUE(memberships->IsVipActive());
    EXPECT_EQ(memberships->GetMembershipEndDate(EMembershipType::VIP), DateTime::FromParts(2026, 12, 20, 15, 0, 0));
    EXPECT_FALSE(memberships->IsVvipActive()) << "a VVIP date without speed play";
    Update(true, "2026-12-21T00:00:00+09:00", "2027-01-31T00:00:00Z");
    EXPECT_TRUE(memberships->IsVvipActive());
    Update(true, "2026-12-21T00:00:00+09:00", "2027-01-31T00:00:00Z");
    EXPECT_EQ(counter->changes, 2) << "an update that changes nothing is not announced";

    Update(true, "2026-12-20T12:00:00Z", "");
    EXPECT_FALSE(memberships->IsVipActive()) << "an end equal to now is over";
    EXPECT_FALSE(memberships->IsVvipActive());
}

TEST_F(MembershipTest, WithoutAReadableDateTheNewestPurchaseCounts)
{
    // A purchase carries VIP for 30 days: one made 50 days ago ended 20 days ago, one made 10 days
    // ago has 20 left.
    data->UserIapPurchaseModel()->AddPurchaseRecord(VipProduct, Now.AddDays(-50));
    EXPECT_FALSE(memberships->IsVipActive());
    data->UserIapPurchaseModel()->AddPurchaseRecord(VipProduct, Now.AddDays(-10));
    Update(false, "not a date", "");
    EXPECT_TRUE(memberships->IsVipActive());
    EXPECT_EQ(memberships->GetMembershipEndDate(EMembershipType::VIP), Now.AddDays(20));
    // With neither a readable date nor a purchase, the minimum date stands for no membership.
    EXPECT_EQ(memberships->GetMembershipEndDate(EMembershipType::VVIP), DateTime::MinValue());
}

} // namespace
} // namespace Morvane::Template
