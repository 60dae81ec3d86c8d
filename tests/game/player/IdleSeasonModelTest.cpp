/*
 * Checks the player data of an idle season: growth items, the server's rank, patrol counters, what
 * a new season carries over, and saved boards. Each test makes its own model, changes it through
 * public calls and reads the result back through getters, the change version or the JSON text.
 * Where notifications matter, the event log is attached first and lists the raised events as text
 * in the order they came.
 */
#include "game/player/ModelTesting.h"
#include "game/player/idle/UserIdleSeasonModel.h"

namespace Morvane::Template {
namespace {

using Engine::DateTime;
using IdleSeasonModelTest = Testing::PlayerModelTest;
using Strings = std::vector<std::string>;

const DateTime monday = DateTime::FromParts(2026, 3, 2, 10);

TEST_F(IdleSeasonModelTest, GrowthItemsReadTheirCategoryDefaultAndRefuseOtherCategoriesAndNegativeValues)
{
    auto idle = Make<UserIdleSeasonModel>();
    events.Watch(idle->OnGrowthItemChanged, "Growth");
    // A missing item reads as level 0 for Relic but as 1 for Hero and Spell, so code that looks
    // for level 0 to detect a missing item would overlook the last two.
    EXPECT_EQ(idle->GetGrowthLevel(EIdleGachaCategory::Relic, 7), 0);
    EXPECT_EQ(idle->GetGrowthLevel(EIdleGachaCategory::Hero, 7), 1);
    EXPECT_EQ(idle->GetGrowthLevel(EIdleGachaCategory::Spell, 7), 1);
    EXPECT_THROW(idle->GetGrowthLevel(EIdleGachaCategory::None, 7), std::out_of_range);
    EXPECT_THROW(idle->SetGrowthItem(EIdleGachaCategory::Hero, 7, -1, 0), std::out_of_range);
    EXPECT_THROW(idle->SetGrowthItem(EIdleGachaCategory::Hero, 7, 1, -1), std::out_of_range);
    EXPECT_THROW(idle->SetGrowthItem(EIdleGachaCategory::None, 7, 1, 0), std::out_of_range);
    EXPECT_THROW(idle->AddSpellSummonCount(EIdleSummonType::None), std::out_of_range);
    const int version = idle->ChangeVersion();
    idle->SetGrowthItem(EIdleGachaCategory::Hero, 7, 1, 0); // the default, as it reads
    // Writing the value that already reads back raises no event and leaves the version alone, yet
    // the item is stored: Hero 7 still appears in the document below.
    EXPECT_EQ(idle->ChangeVersion(), version);
    idle->SetGrowthItem(EIdleGachaCategory::Spell, 3, 2, 5);
    idle->SetGrowthItem(EIdleGachaCategory::Relic, 9, 1, 0);
    EXPECT_EQ(events.Take(), (Strings { "Growth(4,3)", "Growth(2,9)" }));
    idle->SetInGameUpgradeLevel(EInGameUpgradeType::UpgradeFire, 2);
    const std::string document = idle->ToString();
    // Categories come out in insertion order, not by enum value: Spell (4) stands before Relic (2)
    // because it was set first. Only the start of the text is compared, up to the end of _growth.
    EXPECT_TRUE(document.starts_with(R"({"_season":0,"_inGameUpgradeLevels":{"UpgradeFire":2},)"
                                     R"("_growth":{"_items":{"Hero":{"7":{"_level":1,"_cardCount":0}},)"
                                     R"("Spell":{"3":{"_level":2,"_cardCount":5}},)"
                                     R"("Relic":{"9":{"_level":1,"_cardCount":0}}}},)"))
        << document;
    auto copy = Make<UserIdleSeasonModel>();
    copy->FromString(document);
    EXPECT_EQ(copy->ToString(), document); // insertion order survives a round trip
}

TEST_F(IdleSeasonModelTest, TheServersRankLiftsThePatrolBestWaveWithItsKills)
{
    auto idle = Make<UserIdleSeasonModel>();
    events.Watch(idle->OnPatrolChanged, "Patrol");
    idle->ApplyServerRankScore(10, 50);
    EXPECT_EQ(idle->GetPatrolBestWave(), 10);
    EXPECT_EQ(idle->ChallengeKillCount(), 50); // the score's kills, not 0
    const int version = idle->ChangeVersion();
    idle->ApplyServerRankScore(9, 500); // a lower wave with more kills changes nothing
    EXPECT_EQ(idle->ChangeVersion(), version);
    EXPECT_EQ(idle->Rank()._serverWave, 10);
    // At an equal wave the higher kill count wins, so 60 replaces 50. The wave is compared first,
    // which is why 500 kills at wave 9 lost to 50 at wave 10.
    idle->ApplyServerRankScore(10, 60);
    EXPECT_EQ(idle->ChallengeKillCount(), 60);
    EXPECT_EQ(idle->Rank()._serverKillCount, 60);
    // 2^40 does not fit a 32-bit int, so the wave is clamped to the maximum; plain narrowing would
    // keep the low 32 bits, which are 0 here.
    idle->ApplyServerRankScore(int64_t { 1 } << 40, 1);
    EXPECT_EQ(idle->GetPatrolBestWave(), std::numeric_limits<int>::max());
    // The new season clears the best wave, otherwise 4 and 5 could not rise above the int maximum
    // set just before. A local rise then drops the kills, which belong to the earlier wave: 9 at
    // wave 4 becomes 0 at wave 5.
    idle->StartSeason(3, monday);
    idle->UpdatePatrolBestWave(4);
    idle->UpdateChallengeKillCount(9);
    idle->UpdatePatrolBestWave(5);
    EXPECT_EQ(idle->ChallengeKillCount(), 0);
    EXPECT_EQ(events.Take(), (Strings { "Patrol()", "Patrol()", "Patrol()", "Patrol()" }));
}

TEST_F(IdleSeasonModelTest, PatrolCountsAreTodaysAndAccrualsTakeOnlyPositiveAmounts)
{
    auto idle = Make<UserIdleSeasonModel>();
    idle->AddQuickPatrolCount(monday);
    idle->AddQuickPatrolCount(monday.AddHours(1));
    EXPECT_EQ(idle->GetQuickPatrolCount(monday.AddHours(2)), 2);
    EXPECT_EQ(idle->GetQuickPatrolCount(monday.AddDays(1)), 0);
    EXPECT_EQ(idle->GetQuickPatrolCount(monday.AddDays(-1)), 0); // a clock set back reads 0 as well
    idle->AddQuickPatrolCount(monday.AddDays(1));
    EXPECT_EQ(idle->GetQuickPatrolCount(monday.AddDays(1)), 1);

    // Rewards and amounts pair up by position, and equal rewards are summed: reward 1 gets 5 + 3 =
    // 8, while reward 2 with amount 0 makes no entry. The second call's -1 amounts add nothing,
    // though its 10 minutes still count, giving 40.
    const int rewards[] = { 1, 2, 1 };
    const int64_t amounts[] = { 5, 0, 3 };
    idle->AddPatrolAccrual(monday.AddMinutes(30), 30, rewards, amounts);
    idle->AddPatrolAccrual(monday.AddMinutes(40), 10, rewards, std::vector<int64_t> { -1, -1, -1 });
    EXPECT_EQ(idle->GetPatrolAccruedMinutes(), 40);
    EXPECT_EQ(idle->GetPatrolSettleTime(), monday.AddMinutes(40));
    ASSERT_EQ(idle->GetPatrolAccruedRewards().size(), 1u);
    EXPECT_EQ(idle->GetPatrolAccruedRewards()[0]._amount, 8);
    idle->ClearPatrolAccrual(monday.AddHours(1));
    EXPECT_EQ(idle->GetPatrolClaimTime(), monday.AddHours(1));

    idle->AddRetryFail(7);
    idle->AddRetryFail(7);
    idle->AddRetryFail(8);
    // Only the latest id is counted: 7, 7, then 8 starts over and leaves 1.
    EXPECT_EQ(idle->GetRetryFailCount(), 1);
    idle->AddShopClaimCount(2, monday);
    idle->AddShopClaimCount(2, monday.AddDays(1));
    EXPECT_EQ(idle->GetShopClaimSeasonCount(2), 2);
    EXPECT_EQ(idle->GetShopClaimDailyCount(2, monday.AddDays(1)), 1);
    EXPECT_THROW(idle->ClaimPassReward(1, static_cast<EPassRewardTrack>(3)), std::out_of_range);
}

TEST_F(IdleSeasonModelTest, ANewSeasonKeepsTheResultSeenAndRemembersTheTowerNotice)
{
    auto idle = Make<UserIdleSeasonModel>();
    idle->StartSeason(2, monday);
    idle->MarkResultSeen(1);
    idle->MarkTowerNoticeShown();
    idle->AddAcquiredCardIndex(4);
    idle->StartSeason(3, monday.AddDays(14));
    EXPECT_EQ(idle->LastSeenResultSeason(), 1);
    EXPECT_EQ(idle->PrevTowerNoticeSeason(), 2);
    EXPECT_FALSE(idle->IsTowerNoticeShown());
    EXPECT_TRUE(idle->GetAcquiredCardIndices().empty());
    // Only the season directly before is remembered. Season 3 did not show its notice, so season 4
    // reads 0 rather than the 2 kept until now.
    idle->StartSeason(4, monday.AddDays(28));
    EXPECT_EQ(idle->PrevTowerNoticeSeason(), 0);
}

TEST_F(IdleSeasonModelTest, BoardsCompareTheirLayoutApartFromKillsAndCarryTheHammerStateByCellAndHero)
{
    IdleBoardData saved;
    saved._heroes = { { .HeroIndex = 20200, .CellIndex = 3, .KillCount = 9, .IsHammerDestroyed = true },
        { .HeroIndex = 20300, .CellIndex = 4 } };
    saved._spells = { { .SpellIndex = 1, .Count = 2 } };
    saved._unlockMask = 0b101;
    IdleBoardData live;
    live.CopyFrom(saved);
    live._heroes[0].KillCount = 12;
    live._heroes[0].IsHammerDestroyed = false;
    EXPECT_FALSE(live.IsSameLayout(saved)); // the hammer state is part of the layout
    live._heroes[0].IsHammerDestroyed = true;
    EXPECT_TRUE(live.IsSameLayout(saved));
    EXPECT_FALSE(live.IsSameKillCounts(saved));
    live._captainCellIndex = 5;
    EXPECT_FALSE(live.IsSameLayout(saved));

    IdleBoardData moved;
    // View state is matched by cell and hero together. Hero 20200 at cell 3 finds its saved entry;
    // the same hero at cell 4 does not, since saved cell 4 holds 20300.
    moved._heroes = { { .HeroIndex = 20200, .CellIndex = 3 }, { .HeroIndex = 20200, .CellIndex = 4 } };
    moved.CopyViewStatesFrom(saved);
    EXPECT_TRUE(moved._heroes[0].IsHammerDestroyed);
    EXPECT_FALSE(moved._heroes[1].IsHammerDestroyed);
    EXPECT_TRUE(saved.HasContent());
    saved.Clear();
    EXPECT_FALSE(saved.HasContent());
    EXPECT_EQ(saved._captainCellIndex, -1);

    auto idle = Make<UserIdleSeasonModel>();
    idle->SaveBoard(moved);
    EXPECT_NE(idle->ToString().find(R"("_board":{"_spells":[],"_heroes":[{"HeroIndex":20200,"CellIndex":3,)"),
        std::string::npos);
}

} // namespace
} // namespace Morvane::Template
