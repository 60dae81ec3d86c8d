#include "game/scenes/SceneInitializer_Game.h"

#include "engine/base/BaseFixture.h"
#include "engine/scene/Node.h"
#include "engine/scene/SceneManager.h"
#include "game/battle/rules/match/DungeonMatchSession.h"
#include "game/battle/rules/session/QuantumSessionService.h"
#include "game/core/patterns/GlobalServiceLocator.h"
#include "game/tables/SpecDataManager.h"
#include "game/tables/SpecDataService.h"
#include "game/tables/dungeon/SpecData_Dungeon.h"
#include "simulation/state/RuntimeConfig.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace Morvane::Template {
namespace {

TEST(SceneInitializer_GameTest, EveryClientOfARoomDerivesTheSameNonNegativeBotSeedFromItsName)
{
    EXPECT_EQ(SceneInitializer_Game::HashRoomName(""), 0);
    // FNV-1a over UTF-16 units with the top bit cleared, as every client computes it.
    EXPECT_EQ(SceneInitializer_Game::HashRoomName("room-7"), 1015335782);
    EXPECT_EQ(SceneInitializer_Game::HashRoomName("방"), 726230660);
    EXPECT_GE(SceneInitializer_Game::HashRoomName("Ab"), 0);
}

class OpponentInSimTest : public Engine::Testing::BaseFixture {
protected:
    void TearDown() override
    {
        Engine::SceneManager::UnloadAll();
        Engine::Object::DestroyPending();
        BaseFixture::TearDown();
    }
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
    Tick(0.1);
    EXPECT_FALSE(SceneInitializer_Game::IsOpponentInSim());
    auto pair = session->StartLocalBotSession(1, Builder(), {});
    Tick(0.1);
    EXPECT_TRUE(SceneInitializer_Game::IsOpponentInSim());
}

TEST(SceneInitializer_GameTemplateTest, ADungeonPlaysInItsRowsSceneOrTheCoopOneWhenTheRowNamesNone)
{
    const std::filesystem::path content = std::filesystem::path(MORVANE_SOURCE_DIR) / "content";
    const auto tables = Engine::New<SpecDataService>(SpecDataManager::LoadBuiltIn(content / "tables"));
    GlobalServiceLocator::Instance().Register<ISpecDataService>(tables.Get());
    Engine::Scene scene("game");
    const auto initializer = scene.CreateRoot("init")->AddComponent<SceneInitializer_Game>();
    DungeonMatchSession::SetActive(0);
    EXPECT_EQ(initializer->ScenePrefabKey(), "Dungeon - MageTower");
    ApplyTableJson(*tables->GetSpecData<SpecData_Dungeon>(),
        R"([{"Idx": 0, "DungeonType": "MageTowerRetake", "MapKey": "", "ScenePrefabKey": ""}])");
    EXPECT_EQ(initializer->ScenePrefabKey(), "Scene - Game");
    DungeonMatchSession::Clear();
    EXPECT_EQ(initializer->ScenePrefabKey(), "Scene - Game");
    GlobalServiceLocator::Instance().Unregister<ISpecDataService>();
}

} // namespace
} // namespace Morvane::Template
