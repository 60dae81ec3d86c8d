// sim_realtime_ratio, sim_rollback8_ms, sim_tick_growth and sim_tick_allocations: a PvP match with four lanes,
// 400 walking enemies and 40 attacking heroes, and a full damage batch from each of the four players every 0.05 s.
// The tick is measured on one core, the way the lockstep runners call it.
#include "AllocationCounter.h"
#include "lockstep/Simulator.h"
#include "simulation/MatchDefinition.h"
#include "simulation/commands/FrameBatchCommand.h"
#include "simulation/commands/HeroSummonCommand.h"
#include "simulation/state/EnemyComponent.h"
#include "simulation/state/HeroComponent.h"
#include "simulation/state/MatchGlobals.h"
#include "simulation/state/RuntimeConfig.h"
#include "simulation/state/RuntimePlayer.h"
#include "simulation/systems/spells/SpellSummonSystem.h"
#include "simulation/systems/waves/EnemySpawnSystem.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <new>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// One lane for each of the four players. The lane count also serves as the player count below.
constexpr int Lanes = 4;
constexpr int HeroesPerLane = 10;
constexpr int LaneLength = 2000;

// Describes a match that stays in play for the whole measurement: long waves, many lives and
// enemies with large hit points.
RuntimeConfig SceneConfig()
{
    RuntimeConfig config;
    // A fixed seed makes every run start from the same match.
    config.Seed = 42;
    config.IsPvpMode = true;
    config.PvpMaxLife = 1000;
    config.WaveMaxWave = 30;
    // One time per wave, so the list has as many entries as WaveMaxWave says.
    config.WaveTimes.assign(30, Fixed::FromInt(600));
    config.PvpLaneCount = Lanes;
    config.PvpWaypointCount = 4;
    config.CaptainAttackRange = Fixed::FromInt(6);
    for (int lane = 0; lane < Lanes; ++lane) {
        const Fixed y = Fixed::FromInt(lane * 20);
        config.PvpLaneSpawns.push_back({ Fixed::Zero(), y });
        // The waypoints of all lanes lie in one flat list, four per lane in lane order, as
        // PvpWaypointCount states. Lane 1 gets (500, 21), (1000, 20), (1500, 21) and (2000, 20):
        // the odd ones are shifted by one, so the path is not a straight line.
        for (int k = 1; k <= 4; ++k)
            config.PvpLaneWaypoints.push_back({ Fixed::FromInt(k * LaneLength / 4), y + Fixed::FromInt(k % 2) });
    }
    // Waves without spawns of their own: the scene's enemies are placed by the benchmark.
    for (int wave = 1; wave <= 30; ++wave) {
        EnemySpawnConfig row;
        row.Wave = wave;
        // A million hit points against batch hits of 1 each.
        row.EnemyHp = Fixed::FromInt(1'000'000);
        row.MoveSpeed = Fixed::One();
        row.Damage = 1;
        row.SpawnTerm = Fixed::One();
        config.WaveSpawnConfigs.push_back(row);
    }
    return config;
}

// A running match together with the inputs that keep it under load. The constructor does all the
// setup; afterwards Step is the one way the measurements advance it.
struct Scene {
    std::shared_ptr<MatchDefinition> Game = std::make_shared<MatchDefinition>();
    std::unique_ptr<Lockstep::Simulator> Simulator;
    std::unique_ptr<Lockstep::Frame> Frame;
    Lockstep::EventSink Events;
    std::vector<Lockstep::TickInput> Inputs; // one per tick of a 3-tick cycle: batches come every 0.05 s
    int64_t Tick = 0;

    // The order is fixed: player data, a frame, Initialize, the joins, then ticks until a wave
    // runs. Only then are the enemies and heroes placed, and BuildInputs comes last because it
    // collects the enemies that exist by then.
    explicit Scene(int enemies)
    {
        auto config = std::make_shared<RuntimeConfig>(SceneConfig());
        Simulator = std::make_unique<Lockstep::Simulator>(Game, config);
        for (int p = 0; p < Lanes; ++p)
            Simulator->SetPlayerData(p, std::make_shared<RuntimePlayer>());
        Frame = std::make_unique<Lockstep::Frame>(Simulator->CreateFrame());
        Simulator->Initialize(*Frame, &Events);
        Lockstep::TickInput join;
        // One bit per player, so players 0 to 3 all join in the first tick.
        join.AddedPlayers = 0b1111;
        // Past the intro and the ban wait, into a running wave.
        Simulator->Step(*Frame, join, &Events, false);
        while (!Globals(*Frame).WaveActive)
            Simulator->Step(*Frame, {}, &Events, false);

        // The entities are created outside Simulator::Step, so the tick they belong to is opened
        // and closed by hand around them.
        Frame->BeginTick({}, &Events, false);
        const EnemySpawnConfig& row = config->WaveSpawnConfigs.front();
        for (int i = 0; i < enemies; ++i) {
            // Enemies are dealt to the lanes in turn and lined up one unit apart: enemy 5 goes to
            // lane 1 at (1, 20). With 400 enemies x runs from 0 to 99, with 1600 up to 399.
            const int lane = i % Lanes;
            const FixedVector2 at { Fixed::FromInt((i / Lanes) % (LaneLength / 2)), Fixed::FromInt(lane * 20) };
            EnemySpawnSystem::CreateEnemyEntity(*Frame, row, lane, at);
        }
        for (int lane = 0; lane < Lanes; ++lane)
            for (int h = 0; h < HeroesPerLane; ++h) {
                HeroSummonCommand summon;
                summon.HeroIndex = h + 1;
                // Summon commands count players from 1, lanes from 0. The placement below
                // subtracts the one again.
                summon.PlayerIndex = lane + 1;
                summon.DefaultSkillIndex = 1;
                summon.Cooldown = Fixed::One();
                summon.AttackRange = Fixed::FromInt(40);
                summon.AttackSpeedRate = Fixed::FromDecimal("0.5");
                SpellSummonSystem::HandleHeroSummon(*Frame, summon);
            }
        // The summoned heroes are moved to fixed places: x is a multiple of 40 from 0 to 360, and
        // y lies 3 units beside the lane of the hero's owner.
        int h = 0;
        Frame->ForEach<HeroComponent>([&](EntityHandle e, HeroComponent& hero) {
            Frame->TryGet<Transform2D>(e)->Position
                = { Fixed::FromInt((h++ % HeroesPerLane) * 40), Fixed::FromInt((hero.PlayerIndex - 1) * 20 + 3) };
        });
        Frame->EndTick();
        BuildInputs();
    }

    /// Two batch ticks and one quiet tick in every three: 20 batches per second at 30 ticks per second.
    void BuildInputs()
    {
        std::vector<EntityHandle> targets;
        Frame->ForEach<EnemyComponent>([&](EntityHandle e, EnemyComponent&) { targets.push_back(e); });
        // The third input stays empty and is the quiet tick.
        Inputs.resize(3);
        for (int t = 0; t < 2; ++t)
            for (int p = 0; p < Lanes; ++p) {
                auto batch = std::make_shared<FrameBatchCommand>();
                for (int i = 0; i < FrameBatchCommand::MAX_ENTRY_COUNT; ++i) {
                    // Spreads the hits over the crowd: player 1, tick 0, hit 2 gives 977 + 26 =
                    // 1003, which is target 203 of 400. Because 13 shares no factor with 400 or
                    // 1600, the 128 hits of one batch strike 128 different enemies. There has to
                    // be at least one target, or the remainder divides by zero.
                    const EntityHandle target = targets[size_t((p * 977 + t * 331 + i * 13) % targets.size())];
                    batch->Damages.push_back({ target, Fixed::One(), i % 7 == 0, {}, p, {} });
                }
                batch->DamageCount = FrameBatchCommand::MAX_ENTRY_COUNT;
                // The wire form, as every client receives it.
                auto decoded = Game->Commands().Decode(Game->Commands().Encode(*batch));
                // The decoded command is built once and reused in every cycle, so the measured
                // ticks contain no decoding.
                Inputs[size_t(t)].Commands[size_t(p)] = decoded.Value;
            }
    }

    // The sink is emptied before each tick, otherwise the events of thousands of ticks would pile
    // up. Tick chooses the input, so it has to move along with the frame.
    void Step()
    {
        Events.Clear();
        Simulator->Step(*Frame, Inputs[size_t(Tick % 3)], &Events, false);
        ++Tick;
    }
};

// Sixty ticks warm up first. Then the fastest of 20 rounds counts, since interruptions by other
// processes can only make a round slower.
double SecondsPerTick(Scene& scene, int ticks)
{
    for (int i = 0; i < 60; ++i)
        scene.Step();
    double best = 1e9;
    for (int round = 0; round < 20; ++round) {
        const auto start = Clock::now();
        for (int i = 0; i < ticks; ++i)
            scene.Step();
        best = std::min(best, std::chrono::duration<double>(Clock::now() - start).count() / ticks);
    }
    return best;
}

// A rollback is the restoring of an older frame plus eight ticks simulated again, and the copy is
// part of the measured time. Every round starts from the same snapshot and so repeats the same
// work.
double Rollback8Milliseconds(Scene& scene)
{
    const Lockstep::Frame snapshot = *scene.Frame;
    const int64_t startTick = scene.Tick;
    double best = 1e9;
    for (int round = 0; round < 200; ++round) {
        const auto start = Clock::now();
        *scene.Frame = snapshot;
        // Tick goes back with the frame. Eight is no multiple of three, so without this the rounds
        // would run different mixes of batch and quiet ticks.
        scene.Tick = startTick;
        for (int i = 0; i < 8; ++i)
            scene.Step();
        best = std::min(best, std::chrono::duration<double>(Clock::now() - start).count() * 1000);
    }
    return best;
}

// No argument means that every figure is wanted.
bool Wants(const char* figure, const char* name)
{
    return figure == nullptr || std::string(figure) == name;
}

} // namespace

int main(int argc, char** argv)
{
    const char* figure = argc > 1 ? argv[1] : nullptr;
    Scene scene(400);
    // Always measured, since both the realtime ratio and the growth are based on it.
    const double tick400 = SecondsPerTick(scene, 600);
    // A tick's share of game time divided by its cost: at 30 ticks per second, a tick of 0.5 ms
    // gives 33.3 / 0.5, printed as 67.
    if (Wants(figure, "sim_realtime_ratio"))
        std::printf("sim_realtime_ratio %.0f\n", (1.0 / Lockstep::Frame::TicksPerSecond) / tick400);
    if (Wants(figure, "sim_rollback8_ms"))
        std::printf("sim_rollback8_ms %.3f\n", Rollback8Milliseconds(scene));
    if (Wants(figure, "sim_tick_allocations")) {
        // The counter is global, so the difference is taken over 300 ticks, which are 100 full
        // input cycles. By now the scene has run thousands of ticks, and first-time growth of its
        // buffers is largely over.
        const long before = g_allocations.load();
        for (int i = 0; i < 300; ++i)
            scene.Step();
        std::printf("sim_tick_allocations %.2f\n", double(g_allocations.load() - before) / 300);
    }
    if (Wants(figure, "sim_tick_growth")) {
        // Four times the enemies with the same heroes and batches. A result of 4 means that the
        // cost grows in proportion to the enemies; much more points to work that grows faster than
        // their number.
        Scene large(1600);
        const double tick1600 = SecondsPerTick(large, 300);
        std::printf("sim_tick_growth %.2f\n", tick1600 / tick400);
    }
    return 0;
}
