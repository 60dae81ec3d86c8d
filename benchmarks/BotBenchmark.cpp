// bot_cpu_ms: what one bot's thinking costs a frame, on average over three minutes of a local co-op bot match
// with enemies walking both paths: the bot's tick loop (perception, ledger sync and the shipped hard profile's
// decisions) is timed alone, the simulation and the rest of the frame are not.
#include "SourceDir.h"
#include "engine/base/FrameLoop.h"
#include "engine/base/Time.h"
#include "engine/scene/Node.h"
#include "engine/scene/SceneManager.h"
#include "game/battle/bots/BotContext.h"
#include "game/battle/bots/BotLedgerSync.h"
#include "game/battle/bots/BotSummonSpendTracker.h"
#include "game/battle/bots/BotTickLoop.h"
#include "game/battle/bots/decisions/BotDecisionAssembler.h"
#include "game/battle/bots/decisions/BotProfileApplier.h"
#include "game/battle/rules/QuantumViewFrame.h"
#include "game/battle/rules/session/QuantumSessionService.h"
#include "game/battle/rules/stats/StatCalculator.h"
#include "game/tables/SpecDataManager.h"
#include "lockstep/Runner.h"
#include "simulation/commands/SwitchSlotControlCommand.h"
#include "simulation/state/RuntimeConfig.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

using namespace Morvane::Template;
using Clock = std::chrono::steady_clock;

// 60 steps a second for 180 seconds gives 10800 frames. The 1.0 / 60 step in the timed loop must
// match that 60, and the same constant divides the total at the end.
constexpr int Frames = 60 * 180;
constexpr int BotSlot = 1;

void CoopStage(RuntimeConfig& config)
{
    config.Seed = 7;
    config.MaxLife = 1000;
    config.WaveMaxWave = 30;
    // One entry per wave: the 30 here, WaveMaxWave and the spawn loop below have to change
    // together.
    config.WaveTimes.assign(30, Fixed::FromInt(20));
    config.StartCoin = 100000; // the bot never waits for coin: every tick has something to decide
    config.DefaultSummonCost = 20;
    config.SummonIncreaseCost = 2;
    // Both paths run straight from x = 0 to x = 10 in steps of 2, mirrored at y = 6 and y = -6.
    for (int k = 0; k < 6; ++k) {
        config.PathAreaA.push_back({ Fixed::FromInt(k * 2), Fixed::FromInt(6) });
        config.PathAreaB.push_back({ Fixed::FromInt(k * 2), Fixed::FromInt(-6) });
    }
    // Waves count from 1, so the health below grows from 50 in wave 1 to 1500 in wave 30 and is
    // never zero.
    for (int wave = 1; wave <= 30; ++wave) {
        EnemySpawnConfig row;
        row.Wave = wave;
        row.EnemyIndex = 1;
        row.EnemyHp = Fixed::FromInt(50 * wave);
        row.EnemyGold = 3;
        row.Damage = 1;
        row.SpawnTerm = Fixed::Half();
        row.EnemyCount = 30;
        row.MoveSpeed = Fixed::Half();
        config.WaveSpawnConfigs.push_back(row);
    }
}

// Builds the session and the bot by hand, runs the match frame by frame and returns the mean
// milliseconds spent in the bot loop.
double BotMillisecondsPerFrame()
{
    // Engine time now moves by the fixed steps given to AdvanceVirtual, so match length doesn't
    // depend on machine speed. The measurement itself reads the real steady clock.
    Engine::Time::UseVirtualClock(true);
    Engine::Time::Reset();
    const std::filesystem::path content = MorvaneSourceDir() / "content";
    const std::shared_ptr<SpecDataManager> specs
        = SpecDataManager::LoadBuiltIn(content / SpecDataManager::ContentFolder);
    const Engine::Owned<StatCalculator> calculator = Engine::New<StatCalculator>();
    calculator->SetSpecDataManager(specs);
    auto& scene = Engine::SceneManager::ActiveScene();
    const Engine::Ref<QuantumSessionService> session
        = scene.CreateRoot("session")->AddComponent<QuantumSessionService>();
    auto start = session->StartLocalBotSession(1, [](RuntimeConfig& config) { CoopStage(config); }, {});
    // Ten frames, about 0.17 s of virtual time, pass before the first command is sent to the
    // running game.
    for (int i = 0; i < 10; ++i) {
        Engine::Time::AdvanceVirtual(1.0 / 60);
        Engine::FrameLoop::Step();
    }
    SwitchSlotControlCommand toBot;
    toBot.SlotIndex = BotSlot;
    toBot.TargetMode = 1;
    QuantumViewFrame::RunningGame()->Send(0, toBot);

    // The brain's own assembly, on the shipped hard profile.
    const BotBehaviorProfile profile = BotBehaviorProfile::LoadAsset(content, "BotBehaviorProfile_Hard");
    BotLedgerSync ledger(BotSlot);
    BotContext context(BotSlot, profile, BotPerception(BotSlot), ledger.CreateSeededInventory(0, 0, false),
        BotMemory {}, specs, {}, Engine::Ref<StatCalculator>(calculator), BotSlot * 7919, 60);
    // The tracker is built from the context's own inventory, so it can only be attached once the
    // context exists.
    context.AttachSpendTracker(std::make_shared<BotSummonSpendTracker>(context.Inventory, BotSlot));
    BotProfileApplier applier(context, std::nullopt, specs, BotSlot);
    applier.BuildPreferredHeroIndices();
    applier.BuildPlayType();
    std::vector<std::unique_ptr<IBotDecision>> decisions;
    BotDecisionAssembler assembler(context);
    assembler.BuildDecisions(decisions);
    assembler.BuildProtectedSpellIndices();
    // Stays null when the profile has no rhythm profile, and the loop is then handed a null
    // pointer.
    std::unique_ptr<BotActionRhythm> rhythm;
    if (profile.RhythmProfile())
        rhythm = std::make_unique<BotActionRhythm>(profile.RhythmProfile(), context.Profile, specs);
    BotTickLoop loop(context, decisions, ledger, BotSlot, std::move(rhythm));

    // Checked before any timing: on failure the process ends with code 1 and no figure reaches
    // standard output.
    if (!QuantumViewFrame::Verified()) {
        std::fprintf(stderr, "bench-BotBenchmark: the local bot session did not start\n");
        std::exit(1);
    }
    Clock::duration thinking {};
    for (int frame = 0; frame < Frames; ++frame) {
        // Clock first, then the frame step, then the bot, so each Advance comes after that frame's
        // step.
        Engine::Time::AdvanceVirtual(1.0 / 60);
        Engine::FrameLoop::Step();
        // Only Advance sits between the two clock reads. Anything moved in here would count as
        // thinking time.
        const auto begin = Clock::now();
        loop.Advance();
        thinking += Clock::now() - begin;
    }
    Engine::SceneManager::UnloadAll();
    Engine::Object::DestroyPending();
    Engine::FrameLoop::Shutdown();
    // Converting to double milliseconds before dividing keeps the fraction: 540 ms over 10800
    // frames gives 0.05.
    return std::chrono::duration<double, std::milli>(thinking).count() / Frames;
}

} // namespace

int main(int argc, char** argv)
{
    const char* figure = argc > 1 ? argv[1] : nullptr;
    // Another figure's name ends the run successfully with nothing printed; with no argument the
    // benchmark runs.
    if (figure != nullptr && std::string(figure) != "bot_cpu_ms")
        return 0;
    std::printf("bot_cpu_ms %.5f\n", BotMillisecondsPerFrame());
    return 0;
}
