/*
 * Checks the enemy health ledger's execute threshold and clamping, and the bounded list of
 * reserved hit ratios, without a scene or a match.
 */
#include "game/battle/units/enemies/damage/EnemyHpLedger.h"
#include "game/battle/units/enemies/damage/HpRatioFloatingTracker.h"

#include <gtest/gtest.h>

namespace Morvane::Template {
namespace {

TEST(EnemyHpLedger, ExecuteThresholdIsFifteenPercentOfTheLedgerWithoutAFrame)
{
    EnemyHpLedger ledger;
    ledger.Initialize(1000);
    // Fifteen percent of 1000 is 150, and the bound is inclusive: 151 is still outside it.
    ledger.SyncRemainHp(151);
    EXPECT_FALSE(ledger.IsExecuteHpReached(nullptr, {}));
    ledger.SyncRemainHp(150);
    EXPECT_TRUE(ledger.IsExecuteHpReached(nullptr, {}));
    ledger.SyncRemainHp(-20);
    EXPECT_EQ(ledger.CurrentHp(), 0);
    ledger.Initialize(0);
    EXPECT_FALSE(ledger.IsExecuteHpReached(nullptr, {})) << "no maximum, never within the threshold";
}

TEST(HpRatioFloatingTracker, KeepsTheEightNewestAndConsumesOneEqualValue)
{
    HpRatioFloatingTracker tracker;
    // Nine values, 10 to 90, go into a list that keeps eight, so 10 drops out.
    for (int64_t i = 1; i <= 9; ++i)
        tracker.Reserve(Lockstep::Fixed::FromInt(i * 10));
    EXPECT_EQ(tracker.PendingCount(), 8u);
    EXPECT_FALSE(tracker.TryConsume(10)) << "the oldest was pushed out";
    EXPECT_TRUE(tracker.TryConsume(90));
    EXPECT_FALSE(tracker.TryConsume(90));
    EXPECT_FALSE(tracker.TryConsume(55));
}

} // namespace
} // namespace Morvane::Template
