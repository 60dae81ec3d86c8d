/*
 * Checks how the duel's match configuration is built from tables and map, and also the random hero
 * choice and the captain's flight curve. PvpWaveQuantumCallbacks writes the configuration on top
 * of the ordinary wave steps, so what a missing table or map would have supplied keeps its base
 * value. Tests replace table rows first, load the map if they need its lanes, and then build. The
 * hero and curve checks call static functions and need no running match.
 */
#include "engine/scene/Node.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Template.h"
#include "game/battle/rules/map/MapController.h"
#include "game/battle/rules/pvp/DuelTesting.h"
#include "game/battle/rules/pvp/PvpCaptainIntroDirector.h"
#include "game/battle/rules/pvp/PvpHeroRandomizeHandler.h"
#include "game/battle/rules/wave/PvpWaveQuantumCallbacks.h"
#include "game/battle/units/enemies/path/PvpEnemyPathData.h"
#include "game/tables/SpecDataManager.h"
#include "game/tables/SpecDataService.h"
#include "game/tables/hero/SpecData_HeroDef.h"
#include "game/tables/pvp/SpecData_PvPInGameInfo.h"
#include "game/tables/pvp/SpecData_PvPWaveSpawn.h"
#include "simulation/state/RuntimeConfig.h"

#include <gtest/gtest.h>

namespace Morvane::Template {
namespace {

/// The duel's configuration built over the shipped tables and the duel map, with tables a test may replace.
class PvpMatchConfigTest : public Testing::DuelSceneFixture {
protected:
    void SetUp() override
    {
        DuelSceneFixture::SetUp();
        callbacks = Engine::SceneManager::ActiveScene().CreateRoot("waves")->AddComponent<PvpWaveQuantumCallbacks>();
    }
    // Puts the given JSON rows into the live table, in place of the shipped ones; "[]" leaves it
    // empty. It has to run before the configuration is built, which reads the tables.
    template <typename Table> void Rows(const char* json)
    {
        ApplyTableJson(*tables->Manager()->GetSpecData<Table>(), json);
    }

    Engine::Ref<PvpWaveQuantumCallbacks> callbacks;
};

TEST_F(PvpMatchConfigTest, TheDuelTakesItsTablesAndTheFourLanesOfItsMap)
{
    // The map must be registered before BuildWaveConfig, which takes the lanes from it.
    ASSERT_TRUE(LoadDuelMap()->IsPvpMap());
    Rows<SpecData_PvPWaveSpawn>(R"([
        {"Wave": 1, "EnemyHp": 130, "WaveTime": 25.5, "EnemyCount": 20, "EnemyIndex": 301001, "EnemySpeed": 1.3, "EnemyType": "Normal", "EnemyGold": 3, "Damage": 1},
        {"Wave": 1, "EnemyHp": 999, "WaveTime": 10, "EnemyCount": 1, "EnemyIndex": 1, "EnemyType": "Boss"},
        {"Wave": 20, "EnemyHp": 5000, "WaveTime": 40, "EnemyCount": 1, "EnemyIndex": 302001, "EnemyType": "Boss"}])");
    RuntimeConfig config;
    callbacks->BuildWaveConfig(config);
    EXPECT_TRUE(config.IsPvpMode);
    // The highest wave number sets the count, not the number of rows: three rows for waves 1, 1
    // and 20 make 20 entries.
    ASSERT_EQ(config.WaveMaxWave, 20);
    ASSERT_EQ(config.WaveSpawnConfigs.size(), 20u);
    EXPECT_EQ(config.WaveSpawnConfigs[0].EnemyIndex, 301001) << "the first row of a wave wins";
    EXPECT_EQ(config.WaveSpawnConfigs[0].EnemyCount, 20);
    EXPECT_EQ(config.WaveSpawnConfigs[0].EnemyHp, Fixed::FromInt(130));
    // 25.5 x 65536 is 1671168, a whole number, so exact comparison holds.
    EXPECT_EQ(config.WaveTimes[0].Raw, int64_t(25.5 * 65536));
    // Entry 6 is wave 7, which has no row: its spawn entry keeps wave 0, yet it still gets a time
    // of 30.
    EXPECT_EQ(config.WaveSpawnConfigs[6].Wave, 0) << "a wave without a row stays empty";
    EXPECT_EQ(config.WaveTimes[6], Fixed::FromInt(30));
    EXPECT_TRUE(config.WaveSpawnConfigs[19].IsBoss);

    const auto info = tables->Manager()->GetSpecData<SpecData_PvPInGameInfo>()->GetData();
    // The expected values are read from the shipped table, so new balance numbers there don't
    // break the test.
    EXPECT_EQ(config.StartCoin, info->Start_Coin);
    EXPECT_EQ(config.PvpMaxLife, info->Max_Life);
    EXPECT_EQ(config.StartPvpBattlePoint, info->Start_PvpBattlePoint);
    EXPECT_EQ(config.BountyInitialCooldown, Fixed::FromInt(info->BountyInitialCooldown));

    EXPECT_EQ(config.PvpLaneCount, 4);
    ASSERT_EQ(config.PvpLaneSpawns.size(), 4u);
    ASSERT_GT(config.PvpWaypointCount, 1);
    // The waypoints of all lanes share one flat list, with the same number for each lane.
    EXPECT_EQ(config.PvpLaneWaypoints.size(), size_t(4 * config.PvpWaypointCount));
    // Lane 3, for example, lies 5.4 from lane 0. The tolerance covers fixed-point steps of
    // 1/65536, in which 1.8 has no exact value.
    for (int lane = 1; lane < 4; ++lane)
        EXPECT_NEAR(
            double((config.PvpLaneSpawns[size_t(lane)].X - config.PvpLaneSpawns[0].X).Raw) / 65536.0, 1.8 * lane, 0.001)
            << "lanes 1.8 apart";
}

TEST_F(PvpMatchConfigTest, WithoutDuelTablesOrPathsTheBaseStepsStand)
{
    // Both duel tables are emptied and no map is loaded, so neither rows nor lanes are available;
    // the configuration is still marked as PvP.
    Rows<SpecData_PvPWaveSpawn>("[]");
    Rows<SpecData_PvPInGameInfo>("[]");
    RuntimeConfig config;
    callbacks->BuildWaveConfig(config);
    EXPECT_TRUE(config.IsPvpMode);
    EXPECT_EQ(config.WaveMaxWave, 80) << "the stage's waves";
    EXPECT_EQ(config.PvpLaneCount, 0);
    // Compared with a fresh RuntimeConfig, so the check follows the default if that changes.
    EXPECT_EQ(config.PvpMaxLife, RuntimeConfig {}.PvpMaxLife);
}

TEST_F(PvpMatchConfigTest, TheRandomHeroIsABaseHeroOtherThanTheOwnPickedByTheSharedValue)
{
    Rows<SpecData_HeroDef>(R"([
        {"HeroIdx": 100}, {"HeroIdx": 200}, {"HeroIdx": 201, "ParentIdx": 200}, {"HeroIdx": 300}, {"HeroIdx": 400}])");
    const auto heroes = tables->Manager()->GetSpecData<SpecData_HeroDef>();
    std::vector<const HeroDefData*> candidates;
    // Hero 201 has parent 200, so 200 is the base to leave out, and 201 itself is dropped as an
    // evolved form. That leaves 100, 300 and 400, in table order.
    PvpHeroRandomizeHandler::CollectCandidates(*heroes, heroes->GetBaseHeroIdx(201), candidates);
    ASSERT_EQ(candidates.size(), 3u) << "no evolved form and not the struck hero's own base";
    EXPECT_EQ(candidates[0]->HeroIdx, 100);
    EXPECT_EQ(candidates[2]->HeroIdx, 400);
    // The value is scaled by the count and cut down: 0.999 x 6 = 5.994 gives 5. A value of exactly
    // 1 would give 6, one past the end, and is held at 5.
    EXPECT_EQ(PvpHeroRandomizeHandler::PickIndex(6, 0.999f), 5);
    EXPECT_EQ(PvpHeroRandomizeHandler::PickIndex(6, 0.0f), 0);
    EXPECT_EQ(PvpHeroRandomizeHandler::PickIndex(6, 1.0f), 5);
    // With no candidates the result is -1, which must not be used as an index.
    EXPECT_EQ(PvpHeroRandomizeHandler::PickIndex(0, 0.5f), -1);
}

TEST(PvpCaptainIntroTest, TheFlightEasesInAndOutAndStaysInRange)
{
    EXPECT_EQ(PvpCaptainIntroDirector::FlyCurve(0), 0.0f);
    EXPECT_EQ(PvpCaptainIntroDirector::FlyCurve(1), 1.0f);
    EXPECT_EQ(PvpCaptainIntroDirector::FlyCurve(0.5f), 0.5f);
    // At 0.1 the curve lies below the straight line, which tells easing from a linear flight; the
    // ends and the middle are the same for both.
    EXPECT_LT(PvpCaptainIntroDirector::FlyCurve(0.1f), 0.1f) << "slow out of the portal";
    // Progress past the end is held at 1, so a late frame can't carry the flight beyond its
    // target.
    EXPECT_EQ(PvpCaptainIntroDirector::FlyCurve(2), 1.0f);
}

} // namespace
} // namespace Morvane::Template
