/*
 * Checks how patrol time turns into coins and points, and how free and gem-paid quick patrols are
 * limited. Each test places the clock at an offset from the season start, lets the patrol service
 * settle or claim, and then reads the season record and the grants booked under each reason.
 * Settling moves whole minutes into the record, and a claim pays them out and moves the claim
 * time. The remaining tests cover the raised limits, an invalid clock and a broken settings table.
 */
#include "IdleFixture.h"
#include "game/player/shop/UserIapPurchaseModel.h"
#include "game/tables/idle/SpecData_IdlePatrolSetting.h"

#include <stdexcept>

namespace Morvane::Template {
namespace {

using Engine::DateTime;

constexpr int PremiumProduct = 800039;
constexpr int PatrolMinutesRelic = 31009, QuickPatrolRelic = 31010;
// The shipped wave-1 rate: 5 coins and 1 point a minute; a cap of 720 minutes, 60-minute quick patrols, 3 a day.
constexpr int CoinsPerMinute = 5;

class IdlePatrolTest : public Testing::IdleFixture {
public:
    void SetUp() override
    {
        IdleFixture::SetUp();
        Season().StartSeason(1, start);
        // The clock starts at the season start, so no patrol time has passed when a test begins.
        SetNow(start);
    }
    // Offsets count from the season start, not from the previous call: At(30, 59) after At(30, 40)
    // is 19 seconds later.
    void At(int minutes, int seconds = 0) { SetNow(start.AddSeconds(minutes * 60.0 + seconds)); }
    void Own(int relicIdx) { Season().SetGrowthItem(EIdleGachaCategory::Relic, relicIdx, 1, 0); }

    const DateTime start = DateTime::FromParts(2027, 1, 4, 10, 0, 0);
};

TEST_F(IdlePatrolTest, SettlingTurnsWholeMinutesIntoRewardsAndKeepsTheSecondsForLater)
{
    At(2, 40);
    patrol->SettleAccrual();
    EXPECT_EQ(patrol->GetPreviewAmount(IdleFixture::Coin), 2 * CoinsPerMinute);
    EXPECT_EQ(Season().GetPatrolAccruedMinutes(), 2);
    // The settle time stops at 2:00, not 2:40. At 3:10 that leaves 70 seconds and so a third
    // minute; from 2:40 there would be only 30 seconds and no minute to add.
    EXPECT_EQ(Season().GetPatrolSettleTime(), start.AddMinutes(2));
    At(3, 10);
    patrol->SettleAccrual();
    EXPECT_EQ(Season().GetPatrolAccruedMinutes(), 3);
    EXPECT_EQ(patrol->GetPreviewAmount(IdleFixture::Point), 3);

    // 30 minutes 40 seconds in: the claim pays 30 minutes, the 40 seconds count towards the next one.
    At(30, 40);
    EXPECT_EQ(patrol->TryClaim(), EIdlePatrolResult::Success);
    EXPECT_EQ(Granted(IdlePatrolService::CLAIM_REASON, IdleFixture::Coin), 30 * CoinsPerMinute);
    EXPECT_EQ(Season().GetPatrolClaimTime(), start.AddMinutes(30));
    // Only 59 seconds have passed since the claim time of 30:00, so there is no whole minute to
    // pay.
    At(30, 59);
    EXPECT_EQ(patrol->TryClaim(), EIdlePatrolResult::NoReward);
    EXPECT_FALSE(patrol->HasClaimableReward());
    At(31, 0);
    EXPECT_TRUE(patrol->HasClaimableReward());
    EXPECT_EQ(patrol->TryClaim(), EIdlePatrolResult::Success);
    // Granted sums all grants of a reason within the test, so this is the first 30 minutes plus
    // the one just claimed.
    EXPECT_EQ(Granted(IdlePatrolService::CLAIM_REASON, IdleFixture::Coin), 31 * CoinsPerMinute);
}

TEST_F(IdlePatrolTest, TimeBeyondTheCapIsDroppedAndTheNextPatrolStartsAtTheClaim)
{
    At(20 * 60);
    Engine::Ticks elapsed;
    ASSERT_TRUE(patrol->TryGetElapsed(elapsed));
    // 1200 minutes have passed, but the elapsed time is already cut to the cap of 720 before
    // anything is claimed.
    EXPECT_EQ(elapsed, Engine::Ticks(720 * DateTime::TicksPerMinute));
    EXPECT_EQ(patrol->TryClaim(), EIdlePatrolResult::Success);
    EXPECT_EQ(Granted(IdlePatrolService::CLAIM_REASON, IdleFixture::Coin), 720 * CoinsPerMinute);
    At(20 * 60 + 10);
    EXPECT_EQ(patrol->TryClaim(), EIdlePatrolResult::Success);
    // Only the 10 minutes since the claim are added, 720 + 10. Had the claim time moved on by just
    // the 720 paid minutes, the dropped 480 would be paid here as well.
    EXPECT_EQ(Granted(IdlePatrolService::CLAIM_REASON, IdleFixture::Coin), 730 * CoinsPerMinute);
}

TEST_F(IdlePatrolTest, PremiumAndRelicsRaiseTheCapAndTheQuickPatrols)
{
    EXPECT_EQ(patrol->MaxMinutes(), 720);
    EXPECT_EQ(patrol->QuickPatrolDailyCount(), 3);
    data->UserIapPurchaseModel()->AddPurchaseRecord(PremiumProduct, start.AddDays(-1)); // last season's
    EXPECT_FALSE(premium->IsActive());
    EXPECT_EQ(premium->IdleSpeedRate(), IdlePremiumService::NO_BENEFIT_RATE);
    // A purchase made at the very moment the season starts belongs to that season.
    data->UserIapPurchaseModel()->AddPurchaseRecord(PremiumProduct, start);
    Own(PatrolMinutesRelic);
    Own(QuickPatrolRelic);
    EXPECT_TRUE(premium->IsActive());
    EXPECT_EQ(premium->IdleSpeedRate(), 2);
    // The raises add up instead of the largest one winning: 840 minutes here and 6 quick patrols
    // below.
    EXPECT_EQ(patrol->MaxMinutes(), 720 + 60 + 60);
    EXPECT_EQ(patrol->QuickPatrolDailyCount(), 3 + 2 + 1);
}

TEST_F(IdlePatrolTest, QuickPatrolsAreCountedPerUtcDayAndGemPatrolsWaitForThem)
{
    At(60);
    // The wallet holds too few gems here too, as NotEnoughGem shows later, so leftover free
    // patrols are checked before the price.
    EXPECT_EQ(patrol->TryGemPatrol(), EIdlePatrolResult::AdRemaining);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(patrol->TryQuickPatrol(), EIdlePatrolResult::Success);
    EXPECT_EQ(patrol->CanQuickPatrol(), EIdlePatrolResult::DailyLimit);
    EXPECT_EQ(patrol->TryQuickPatrol(), EIdlePatrolResult::DailyLimit);
    EXPECT_EQ(Granted(IdlePatrolService::QUICK_REASON, IdleFixture::Coin), 3 * 60 * CoinsPerMinute);
    EXPECT_EQ(Season().GetPatrolAccruedMinutes(), 0) << "a quick patrol leaves the accrual alone";

    EXPECT_EQ(patrol->TryGemPatrol(), EIdlePatrolResult::NotEnoughGem);
    // 120 gems pay for two gem patrols and leave 20. The third try reports DailyLimit although 20
    // gems would not cover it, so the limit is checked before the price.
    wallet->Add(IdleFixture::Gem, 120, "Test");
    EXPECT_EQ(patrol->TryGemPatrol(), EIdlePatrolResult::Success);
    EXPECT_EQ(patrol->TryGemPatrol(), EIdlePatrolResult::Success);
    EXPECT_EQ(patrol->TryGemPatrol(), EIdlePatrolResult::DailyLimit);
    EXPECT_EQ(wallet->Get(IdleFixture::Gem), 20);
    EXPECT_EQ(Granted(IdlePatrolService::GEM_REASON, IdleFixture::Coin), 2 * 60 * CoinsPerMinute);

    // Only 13 hours after the patrols above, but a new UTC date, which is enough to restore both
    // counts.
    SetNow(DateTime::FromParts(2027, 1, 5, 0, 0, 0));
    EXPECT_EQ(patrol->GetQuickPatrolRemainCount(), 3);
    EXPECT_EQ(patrol->GetGemPatrolRemainCount(), 2);
    EXPECT_EQ(patrol->TryQuickPatrol(), EIdlePatrolResult::Success);
    EXPECT_EQ(patrol->GetQuickPatrolRemainCount(), 2);
}

TEST_F(IdlePatrolTest, WithoutAValidClockNothingIsPaidAndTheAccrualWaits)
{
    At(90);
    clock->SetInvalid();
    patrol->SettleAccrual();
    EXPECT_EQ(Season().GetPatrolAccruedMinutes(), 0);
    EXPECT_EQ(patrol->TryClaim(), EIdlePatrolResult::ClockInvalid);
    EXPECT_EQ(patrol->TryQuickPatrol(), EIdlePatrolResult::ClockInvalid);
    EXPECT_EQ(patrol->TryGemPatrol(), EIdlePatrolResult::ClockInvalid);
    EXPECT_FALSE(patrol->HasClaimableReward());
    // Setting a time makes the clock valid again. The full 90 minutes are still owed, because
    // settling with an invalid clock did not move the settle time.
    At(90);
    EXPECT_EQ(patrol->TryClaim(), EIdlePatrolResult::Success);
    EXPECT_EQ(Granted(IdlePatrolService::CLAIM_REASON, IdleFixture::Coin), 90 * CoinsPerMinute);
}

TEST_F(IdlePatrolTest, ABrokenPatrolSheetNamesItsColumn)
{
    Rows<SpecData_IdlePatrolSetting>(R"([{"Patrol_MaxMinutes": 0, "QuickPatrol_Minutes": 60}])");
    EXPECT_FALSE(patrol->IsConfigured());
    // The exception is caught by hand so that its text can be compared; ADD_FAILURE covers the
    // case where nothing is thrown.
    try {
        patrol->MaxMinutes();
        ADD_FAILURE();
    } catch (const std::logic_error& error) {
        EXPECT_STREQ(error.what(), "Idle_PatrolSetting.Patrol_MaxMinutes 값이 0 이하 - 시트 컬럼 확인 필요");
    }
}

} // namespace
} // namespace Morvane::Template
