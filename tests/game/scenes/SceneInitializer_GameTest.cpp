/*
 * Checks the decisions the battle scene's initializer takes before play: the bot seed from the
 * room name, whether an opponent is in the simulation, which scene template to load, and where an
 * idle captain starts. Most are static functions that read global state, such as the running
 * session, the active match and the registered tables. Each test therefore sets that state up
 * first, and those that activate a match or register tables undo it at the end.
 */
#include "game/scenes/SceneInitializer_Game.h"

#include "SourceDir.h"
#include "engine/scene/Node.h"
#include "engine/scene/SceneFixture.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Template.h"
#include "game/battle/rules/map/MapCell.h"
#include "game/battle/rules/map/MapController.h"
#include "game/battle/rules/match/DungeonMatchSession.h"
#include "game/battle/rules/match/IdleMatchSession.h"
#include "game/battle/rules/session/QuantumSessionService.h"
#include "game/core/patterns/GlobalServiceLocator.h"
#include "game/player/idle/IdleBoardData.h"
#include "game/tables/ShippedTables.h"
#include "game/tables/SpecDataManager.h"
#include "game/tables/SpecDataService.h"
#include "game/tables/dungeon/SpecData_Dungeon.h"
#include "simulation/state/RuntimeConfig.h"

#include <algorithm>
#include <filesystem>
#include <gtest/gtest.h>

namespace Morvane::Template {
namespace {

TEST(SceneInitializer_GameTest, EveryClientOfARoomDerivesTheSameNonNegativeBotSeedFromItsName)
{
    // The empty name is a case of its own. Plain 32-bit FNV-1a would give its start value
    // 2166136261, or 18652613 with the top bit cleared, and not 0.
    EXPECT_EQ(SceneInitializer_Game::HashRoomName(""), 0);
    // FNV-1a over UTF-16 units with the top bit cleared, as every client computes it.
    EXPECT_EQ(SceneInitializer_Game::HashRoomName("room-7"), 1015335782);
    // One UTF-16 unit, 0xBC29, but three bytes in UTF-8, so hashing bytes would give another seed.
    // Traced: 2166136261 xor 0xBC29, times 16777619, modulo 2^32 is 726230660. That is below 2^31,
    // so clearing the top bit changes nothing.
    EXPECT_EQ(SceneInitializer_Game::HashRoomName("방"), 726230660);
    EXPECT_GE(SceneInitializer_Game::HashRoomName("Ab"), 0);
}

class OpponentInSimTest : public Engine::Testing::SceneFixture {
protected:
    static RuntimeConfigBuilder Builder()
    {
        return [](RuntimeConfig& config) {
            config.Seed = 4;
            config.MaxLife = 10;
        };
    }
};

TEST_F(OpponentInSimTest, TheOpponentCountsOnceAnotherPlayerHasJoinedTheRunningGame)
{
    const auto session = Engine::SceneManager::ActiveScene().CreateRoot("s")->AddComponent<QuantumSessionService>();
    EXPECT_FALSE(SceneInitializer_Game::IsOpponentInSim()); // no game, no resolved slot
    auto alone = session->StartLocalTutorialSession(Builder(), {});
    // The tick lets the simulation run before it is asked. A tutorial session has just the local
    // player in it, so a running game alone is not enough for the answer to be true.
    Tick(0.1);
    EXPECT_FALSE(SceneInitializer_Game::IsOpponentInSim());
    auto pair = session->StartLocalBotSession(1, Builder(), {});
    Tick(0.1);
    EXPECT_TRUE(SceneInitializer_Game::IsOpponentInSim());
}

TEST(SceneInitializer_GameTemplateTest, ADungeonPlaysInItsRowsSceneOrTheCoopOneWhenTheRowNamesNone)
{
    const auto tables = Testing::RegisterShippedTables();
    Engine::Scene scene("game");
    const auto initializer = scene.CreateRoot("init")->AddComponent<SceneInitializer_Game>();
    // Selects the dungeon by its table index, so the first key comes from the shipped row with Idx
    // 0. The table is then replaced by a row with the same index and an empty key, which brings
    // out the fallback.
    DungeonMatchSession::SetActive(0);
    EXPECT_EQ(initializer->ScenePrefabKey(), "Dungeon - MageTower");
    ApplyTableJson(*tables->GetSpecData<SpecData_Dungeon>(),
        R"([{"Idx": 0, "DungeonType": "MageTowerRetake", "MapKey": "", "ScenePrefabKey": ""}])");
    EXPECT_EQ(initializer->ScenePrefabKey(), "Scene - Game");
    DungeonMatchSession::Clear();
    // With no dungeon active the answer is the same as for a row with an empty key.
    EXPECT_EQ(initializer->ScenePrefabKey(), "Scene - Game");
    GlobalServiceLocator::Instance().Unregister<ISpecDataService>();
}

TEST(SceneInitializer_GameTemplateTest, AnIdleBattlePlaysInTheIdleRowsSceneOrTheIdleOneWhenTheRowNamesNone)
{
    const auto tables = Testing::RegisterShippedTables();
    Engine::Scene scene("game");
    const auto initializer = scene.CreateRoot("init")->AddComponent<SceneInitializer_Game>();
    // No index is given here: the row is found without one, and the replacement below has Idx 2
    // and type Idle. Its fallback is the idle scene and not the coop one.
    IdleMatchSession::SetActive();
    EXPECT_EQ(initializer->ScenePrefabKey(), "Dungeon - Idle");
    EXPECT_EQ(SceneInitializer_Game::GetIdleDungeonData()->MapKey, "Map_Idle");
    ApplyTableJson(*tables->GetSpecData<SpecData_Dungeon>(),
        R"([{"Idx": 2, "DungeonType": "Idle", "MapKey": "", "ScenePrefabKey": ""}])");
    EXPECT_EQ(initializer->ScenePrefabKey(), "Scene - Idle");
    // The active match and the registered tables are global; left in place they would decide the
    // keys in later tests.
    IdleMatchSession::Clear();
    GlobalServiceLocator::Instance().Unregister<ISpecDataService>();
}

class IdleCaptainTest : public Engine::Testing::SceneFixture { };

TEST_F(IdleCaptainTest, AnIdleCaptainStartsOnItsSavedCellOnlyWhenThatCellIsOpen)
{
    Engine::TemplateLibrary::SetRoot(MorvaneSourceDir() / "content" / "templates");
    auto& scene = Engine::SceneManager::ActiveScene();
    const auto map = scene.CreateRoot("map")->AddComponent<MapController>();
    map->AdoptMapInstance(
        Engine::TemplateLibrary::Instantiate("Map_Default", scene.CreateRoot("instance").TryGet()).root);
    const auto cells = map->GetCellsForArea(0);
    // The first locked cell of area 0. Its position in the list is also its bit in the unlock
    // mask, which the calls below rely on.
    const auto locked = std::find_if(cells.begin(), cells.end(), [](const auto& cell) { return cell->IsLocked(); });
    ASSERT_NE(locked, cells.end());
    const int lockedIndex = int(locked - cells.begin());
    const auto board = [](int cell, int64_t mask) {
        IdleBoardData data;
        data._captainCellIndex = cell;
        data._unlockMask = mask;
        return data;
    };
    const Engine::Ref<MapCell> spawn = map->GetCaptainSpawnCell(0);
    // The mask -1 has all 64 bits set, so cell 64 fails for its index alone, one past the last
    // bit. The next call fails the other way: the cell exists, but the map has it locked and the
    // mask does not open it. Both report an error and leave the spawn cell as it was.
    EXPECT_FALSE(SceneInitializer_Game::ApplyIdleCaptainStartCell(*map, board(64, -1)));
    EXPECT_FALSE(SceneInitializer_Game::ApplyIdleCaptainStartCell(*map, board(lockedIndex, 0)));
    EXPECT_EQ(map->GetCaptainSpawnCell(0), spawn);
    EXPECT_EQ(errors.size(), 2u);
    EXPECT_FALSE(SceneInitializer_Game::ApplyIdleCaptainStartCell(*map, board(-1, 0)));
    // The same locked cell is accepted once its bit is set. The 1 is widened to 64 bits before the
    // shift, because an index of 32 or more would not fit an int.
    EXPECT_TRUE(SceneInitializer_Game::ApplyIdleCaptainStartCell(*map, board(lockedIndex, int64_t(1) << lockedIndex)));
    EXPECT_EQ(map->GetCaptainSpawnCell(0), *locked);
    // Cell 0 is accepted with an empty mask: a cell the map does not lock needs no bit. The start
    // cell moves again, so an earlier choice is not final.
    EXPECT_TRUE(SceneInitializer_Game::ApplyIdleCaptainStartCell(*map, board(0, 0)));
    EXPECT_EQ(map->GetCaptainSpawnCell(0), cells[0]);
}

} // namespace
} // namespace Morvane::Template
