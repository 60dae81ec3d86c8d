#pragma once

#include "game/battle/rules/QuantumViewFrame.h"
#include "game/battle/rules/RulesTesting.h"
#include "game/battle/rules/session/LocalPlayerSlotResolver.h"
#include "lockstep/LocalRunner.h"
#include "simulation/MatchDefinition.h"
#include "simulation/state/RuntimeConfig.h"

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

} // namespace Morvane::Template::Testing
