#pragma once

#include "SourceDir.h"
#include "engine/scene/Node.h"
#include "engine/scene/SceneFixture.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Template.h"
#include "game/battle/rules/QuantumViewFrame.h"
#include "game/battle/rules/RulesTesting.h"
#include "game/battle/rules/map/MapController.h"
#include "game/battle/rules/map/MapTesting.h"
#include "game/battle/rules/session/LocalPlayerSlotResolver.h"
#include "game/core/GameEventHub.h"
#include "game/core/patterns/GlobalServiceLocator.h"
#include "game/core/patterns/SceneServiceLocator.h"
#include "game/tables/ShippedTables.h"
#include "game/tables/SpecDataService.h"
#include "lockstep/LocalRunner.h"
#include "simulation/MatchDefinition.h"
#include "simulation/state/RuntimeConfig.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <memory>

namespace Morvane::Template::Testing {

/// A running four-lane duel of the tests' solo battle, installed as the running game and seen as lane 0's player.
inline std::shared_ptr<Lockstep::LocalRunner> StartFourLaneDuel()
{
    RuntimeConfig config;
    SoloBattle(config);
    config.IsPvpMode = true;
    config.PvpLaneCount = 4;
    auto runner = std::make_shared<Lockstep::LocalRunner>(
        std::make_shared<MatchDefinition>(), std::make_shared<RuntimeConfig>(config));
    runner->Start();
    QuantumViewFrame::SetRunningGame(runner);
    LocalPlayerSlotResolver::Initialize();
    LocalPlayerSlotResolver::HandleLocalPlayerAdded(0, 0);
    return runner;
}

/// A scene for the duel's views and rules: the shipped tables and templates and the game's channels, and the duel map
/// when a test loads it.
class DuelSceneFixture : public Engine::Testing::SceneFixture {
protected:
    void SetUp() override
    {
        SceneFixture::SetUp();
        tables = RegisterShippedTables();
        Engine::TemplateLibrary::SetRoot(MorvaneSourceDir() / "content" / "templates");
        AddGameEventHub();
    }
    void TearDown() override
    {
        if (SceneServiceLocator* locator = SceneServiceLocator::Instance())
            locator->Clear();
        GlobalServiceLocator::Instance().Unregister<ISpecDataService>();
        SceneFixture::TearDown();
    }
    /// The duel map's instance under a map controller, which serves the scene as its map.
    Engine::Ref<MapController> LoadDuelMap()
    {
        const auto map = AdoptMap("Map_PvP");
        SceneServiceLocator::Initialize();
        SceneServiceLocator::Instance()->Register<IMapService>(map);
        return map;
    }

    Engine::Owned<SpecDataService> tables;
};

} // namespace Morvane::Template::Testing
