/*
 * Follows the pentagram challenge from its settings, through the match configuration and the
 * running simulation, to the event channel and the popup. The first test has the wave callbacks
 * turn JSON settings and the space's points into a RuntimeConfig, and the second checks the
 * space's bounds and mirroring. The last runs a hand-built match, with a log on the channel and
 * the popup built beside it. Map, heroes and space are shared through the fixture, which registers
 * the first two as scene services, while the local player's slot and the running game are global
 * and are undone after each test.
 */
#include "engine/reflect/Json.h"
#include "game/battle/rules/QuantumViewFrame.h"
#include "game/battle/rules/map/MapCell.h"
#include "game/battle/rules/map/MapController.h"
#include "game/battle/rules/map/MapTesting.h"
#include "game/battle/rules/pentagram/PentagramQuantumCallbacks.h"
#include "game/battle/rules/pentagram/PentagramSpaceController.h"
#include "game/battle/rules/session/LocalPlayerSlotResolver.h"
#include "game/battle/rules/wave/WaveQuantumCallbacks.h"
#include "game/battle/units/heroes/HeroManager.h"
#include "game/core/channels/PentagramEventChannel.h"
#include "game/core/util/DeterministicFP.h"
#include "game/ui/battle/HudFixture.h"
#include "game/ui/battle/popups/UI_InGamePentagramSpacePopupController.h"
#include "lockstep/LocalRunner.h"
#include "simulation/MatchDefinition.h"
#include "simulation/state/MatchGlobals.h"
#include "simulation/state/RuntimeConfig.h"

#include <gtest/gtest.h>

namespace Morvane::Template {
namespace {

/// What the pentagram channel raised.
class PentagramLog final : public Engine::Object {
public:
    // Each call appends, so an announcement raised twice shows up as a second entry.
    void Prepared(const int32_t& wave, const int32_t& boss) { prepared.emplace_back(wave, boss); }
    void Hp(const float& current, const float& max) { hp.emplace_back(current, max); }
    std::vector<std::pair<int32_t, int32_t>> prepared;
    std::vector<std::pair<float, float>> hp;
};

/// The shipped map with its pentagram space, as the battle scene loads it, and the shipped templates and texts.
class PentagramTest : public Testing::HudFixture {
protected:
    void SetUp() override
    {
        // The base fixture comes first, as the steps below need its scene. The locator must be
        // initialized before the map and the heroes register with it.
        HudFixture::SetUp();
        UseUserData();
        SceneServiceLocator::Initialize();
        auto& scene = Engine::SceneManager::ActiveScene();
        map = Testing::AdoptDefaultMap();
        SceneServiceLocator::Instance()->Register<IMapService>(map);
        heroes = scene.CreateRoot("heroes")->AddComponent<HeroManager>();
        SceneServiceLocator::Instance()->Register<IHeroService>(heroes);
        // The space comes with the map's template, so it can be found only after the map is
        // adopted. The tests assert the reference before they use it.
        space = Engine::SceneManager::FindObjectOfType<PentagramSpaceController>();
        LocalPlayerSlotResolver::Initialize();
    }
    void TearDown() override
    {
        // The global state is released first, while the scene that may still look at it exists;
        // the base fixture goes last.
        QuantumViewFrame::SetRunningGame({});
        LocalPlayerSlotResolver::Shutdown();
        HudFixture::TearDown();
    }

    Engine::Ref<MapController> map;
    Engine::Ref<HeroManager> heroes;
    Engine::Ref<PentagramSpaceController> space;
};

TEST_F(PentagramTest, TheShamansComeSortedFromTheSettingAndStandAtTheSpacesPoints)
{
    const auto callbacks
        = Engine::SceneManager::ActiveScene().CreateRoot("waves")->AddComponent<WaveQuantumCallbacks>();
    ASSERT_TRUE(space);
    // Without the space the shamans have nowhere to stand: the challenge runs without them.
    Engine::Json::Populate(
        R"({"_pentagramBossSetting": {}, "_pentagramRegenSetting": {}, "_pentagramShamanSetting": {}})",
        *callbacks.TryGet());
    space->GetNode().SetActive(false);
    RuntimeConfig bare;
    // The settings are all empty here, and the challenge is still marked active: neither boss
    // waves nor shamans are needed for that.
    callbacks->FillPentagram(bare, EDifficultyLevel::Hard);
    EXPECT_TRUE(bare.IsPentagramActive);
    EXPECT_TRUE(bare.PentagramShamanIndices.empty());
    // The space must be active again for the second half, which expects shaman positions taken
    // from its points.
    space->GetNode().SetActive(true);

    // Shamans sorted by index, the first three taken; coefficients by shaman count, gaps left at 0.
    Engine::Json::Populate(R"({"_pentagramBossSetting": {"_bossWaves": [20, 40]},
        "_pentagramRegenSetting": {"_regenCoefficients": [{"ShamanCount": 2, "Coefficient": 0.8},
            {"ShamanCount": 0, "Coefficient": 0.5}, {"ShamanCount": -1, "Coefficient": 9}]},
        "_pentagramShamanSetting": {"_hpPercentOfBossMaxHp": 12, "_shamanSpecs": [{"Index": 5, "PrefabIndex": 5},
            {"Index": 1, "PrefabIndex": 1}, {"Index": 3, "PrefabIndex": 3}, {"Index": 2, "PrefabIndex": 2},
            {"Index": 4, "PrefabIndex": 4}]}})",
        *callbacks.TryGet());
    RuntimeConfig config;
    callbacks->FillPentagram(config, EDifficultyLevel::Hard);
    ASSERT_TRUE(config.IsPentagramActive);
    EXPECT_EQ(config.PentagramBossWaves, (std::vector<int32_t> { 20, 40 }));
    // The list is indexed by shaman count, so the highest count given, 2, makes three entries.
    // Count 0 has 0.5, which is 0.5 x 65536 = 32768, count 1 has no row and stays 0, and the row
    // for count -1 is dropped, so its 9 appears nowhere.
    ASSERT_EQ(config.PentagramRegenCoefficients.size(), 3u);
    EXPECT_EQ(config.PentagramRegenCoefficients[0].Raw, 32768);
    EXPECT_EQ(config.PentagramRegenCoefficients[1].Raw, 0);
    EXPECT_EQ(config.PentagramRegenCoefficients[2].Raw, 52428); // 0.8 x 65536, truncated
    // Sorting comes before the cut to three: the rows stand in the order 5, 1, 3, 2, 4, and
    // cutting first would have kept 5.
    EXPECT_EQ(config.PentagramShamanIndices, (std::vector<int32_t> { 1, 2, 3 }));
    ASSERT_EQ(config.PentagramShamanPositions.size(), 3u);
    const glm::vec3 second = space->GetShamanSpawnPosition(1);
    // Entry 1 belongs to the second shaman after sorting and takes the space's point 1. Both sides
    // go through the same fixed-point conversion, so they can be compared exactly, and z is left
    // out.
    EXPECT_EQ(config.PentagramShamanPositions[1], DeterministicFP::FromVector2(second.x, second.y));
    EXPECT_EQ(config.PentagramShamanHpPercent, 12);
}

TEST_F(PentagramTest, TheSpaceLiesAwayFromTheBoardAndMirrorsItsShamansForTheSecondPlayer)
{
    ASSERT_TRUE(space);
    const float centre = space->GetNode().Position().x;
    // The space reaches 8 to either side of its node and includes both limits; 8.01 is already
    // outside.
    EXPECT_TRUE(space->ContainsX(centre + 8));
    EXPECT_TRUE(space->ContainsX(centre - 8));
    EXPECT_FALSE(space->ContainsX(centre + 8.01f));
    // Nothing of the board, its paths or its spawn points lies within the space.
    for (const Engine::Ref<MapCell>& cell : map->Cells())
        EXPECT_FALSE(space->ContainsX(cell->WorldPosition().x));
    for (const float x : { -5.8f, 4.1f, 4.95f, 5.4f })
        EXPECT_FALSE(space->ContainsX(x));
    // A missing shaman point falls back to the space's own position.
    EXPECT_EQ(space->GetShamanSpawnPosition(3), space->GetNode().Position());
    // Indices past the last point and below zero are treated alike, so a caller gets a usable
    // position for either.
    EXPECT_EQ(space->GetShamanSpawnPosition(-1), space->GetNode().Position());

    const glm::vec3 shaman { centre + 2, 3, 0 };
    // Before a local player is known the view is not mirrored, and positions pass through
    // unchanged.
    EXPECT_FALSE(space->IsMirrored());
    EXPECT_EQ(space->ConvertShamanViewPosition(shaman), shaman);
    LocalPlayerSlotResolver::HandleLocalPlayerAdded(0, 1); // this device is the second player
    EXPECT_TRUE(space->IsMirrored());
    // The mirror line is the space's own centre, not the world's origin: centre + 2 becomes centre
    // - 2, while y and z stay.
    EXPECT_EQ(space->ConvertShamanViewPosition(shaman), glm::vec3(centre - 2, 3, 0));
}

/// A match of three waves whose third brings a boss that the pentagram prepares.
std::shared_ptr<RuntimeConfig> PentagramMatch()
{
    auto config = std::make_shared<RuntimeConfig>();
    config->Seed = 5;
    config->MaxLife = 10;
    config->WaveMaxWave = 3;
    config->WaveTimes.assign(3, Fixed::FromInt(30));
    config->WaveSpawnConfigs.resize(3);
    // Wave numbers start at 1 and the vector at 0, so wave 3 is entry 2, the one that becomes the
    // boss below.
    for (int32_t i = 0; i < 3; ++i)
        config->WaveSpawnConfigs[size_t(i)].Wave = i + 1;
    // A reference into the vector, valid because the vector is not resized after this point.
    EnemySpawnConfig& boss = config->WaveSpawnConfigs[2];
    boss.EnemyIndex = 302002;
    boss.EnemyHp = Fixed::FromInt(6000);
    boss.IsBoss = true;
    config->IsPentagramActive = true;
    // This is a wave number, not an index, and has to name the wave whose entry holds the boss.
    config->PentagramBossWaves = { 3 };
    // One coefficient per shaman count from 0 to 3, in the layout FillPentagram produces: three
    // shamans need four entries.
    config->PentagramRegenCoefficients = { Fixed::FromInt(1), Fixed::FromInt(1), Fixed::FromInt(1), Fixed::FromInt(1) };
    // Indices and positions run in parallel, so the two lists must keep the same length and order.
    config->PentagramShamanIndices = { 302014, 302015, 302016 };
    config->PentagramShamanPositions = { FixedVector2 { Fixed::FromInt(14), Fixed::FromInt(3) },
        FixedVector2 { Fixed::FromInt(16), Fixed::FromInt(2) },
        FixedVector2 { Fixed::FromInt(18), Fixed::FromInt(3) } };
    config->PentagramShamanHpPercent = 10;
    return config;
}

TEST_F(PentagramTest, ThePreparedBossIsAnnouncedOnceAndThePopupShowsItsShamanAndTheWavesLeft)
{
    auto runner = std::make_shared<Lockstep::LocalRunner>(std::make_shared<MatchDefinition>(), PentagramMatch());
    runner->Start();
    QuantumViewFrame::SetRunningGame(runner);
    const auto log = Engine::New<PentagramLog>();
    const auto channel = Channel<PentagramEventChannel>();
    // The log subscribes before the callbacks component exists and before any frame is serviced,
    // so it can't miss the first announcement.
    channel->OnPrepareStarted.Subscribe(log.Get(), &PentagramLog::Prepared);
    channel->OnBossHpUpdated.Subscribe(log.Get(), &PentagramLog::Hp);
    Engine::SceneManager::ActiveScene().CreateRoot("pentagram")->AddComponent<PentagramQuantumCallbacks>();
    const auto root = Build("popups/Popup_InGamePentagramSpace");
    const auto popup = root->GetComponent<UI_InGamePentagramSpacePopupController>();
    LocalPlayerSlotResolver::HandleLocalPlayerAdded(0, 0);
    // Forty steps of 1/30 second make about 1.3 seconds of match time. Each simulation step is
    // followed by a scene tick, so that the callbacks and the popup can follow the frames.
    for (int i = 0; i < 40; ++i) {
        runner->Service(1.0 / 30);
        Tick();
    }
    const MatchGlobals& globals = Globals(*QuantumViewFrame::Verified());
    ASSERT_TRUE(globals.PentagramActive);
    // Comparing the whole list checks the count as well as the values: one entry, for wave 3 and
    // boss 302002, after forty ticks.
    EXPECT_EQ(log->prepared, (std::vector<std::pair<int32_t, int32_t>> { { 3, 302002 } }));
    ASSERT_FALSE(log->hp.empty());
    // Just the maximum is pinned, to the 6000 from PentagramMatch.
    EXPECT_EQ(log->hp.back().second, 6000.0f);
    // Only the first living shaman, the one that can be hurt, shows its bar.
    EXPECT_TRUE(Shown(*root, "pentagramShamanBar0"));
    EXPECT_FALSE(Shown(*root, "pentagramShamanBar1"));
    EXPECT_FALSE(Shown(*root, "pentagramShamanBar2"));
    // Taken from the simulation's own wave, so the expected text does not depend on how far the
    // loop got; in wave 1 it would be 2.
    const int32_t left = 3 - globals.CurrentWave;
    EXPECT_EQ(TextOf(*root, "pentagramWaves"), "The boss comes in " + std::to_string(left) + " waves");
    // Free cells are the usable, unlocked, unoccupied ones off the bench: the shipped board starts with some locked.
    int32_t free = 0;
    for (const Engine::Ref<MapCell>& cell : map->GetCellsForArea(0))
        free += cell->IsUsable() && !cell->IsBench() && !cell->IsOccupied() ? 1 : 0;
    // These bounds keep the comparison below meaningful: a board with no free cell, or with
    // nothing locked or occupied, would prove little about the popup's count.
    EXPECT_GT(free, 0);
    EXPECT_LT(free, 12);
    EXPECT_EQ(UI_InGamePentagramSpacePopupController::CountEmptyFieldCells(0), free);
    popup->HandleReturnAllClicked(); // nobody in the pentagram: nothing to send
    runner->Shutdown();
}

} // namespace
} // namespace Morvane::Template
