// battle_cpu_p99_ms, battle_draw_calls and battle_rss_mb: the game itself, with its server inside the process, in a
// real 540 × 960 window. A grown account (every hero owned at level 15 and every spell at level 10, the hero and spell
// levels of the balance runs' grown account, written into its saved records unpaid) that skipped the tutorial starts a
// co-op match with a bot partner on the Hard stage, as the lobby does; the match jumps to wave 75 and runs at the
// boosted speed 1.7, and the player is paid the coin that the seventy-four waves jumped over pay (some 21,400) as they
// pay it, a wave's start coin or its enemies' at a time, a rise a frame: the game's cheat check takes a rise of 3,000
// coin at once for a cheat, bans the account and stops the game's clock under the ban popup. The field is kept busy by
// the game's own commands: the player's heroes summoned and dismissed, its board filled by taps on the HUD's summon
// button and merged up through the service a second tap on a slot calls, and a slow aura, stuns, an attack-speed buff,
// a spell haste and a life shield as strong heroes and spells lay them, with a weakening of the heroes. Once at least
// 200 enemies, exactly 20 heroes and at least 300 projectiles are on the field, 600 frames that still hold them (of at
// most 3600) are measured; it fails when the field never fills or does not hold, and when the game's clock does not run
// at its own pace or a popup covers the battle once the field is full.
//
// The twenty heroes are both players': the partner summons its own as it plays, so every 20 frames the player's
// summons bring the field up to twenty, and once the partner's have taken it past twenty the player dismisses as many
// of its own. A frame with any other count of heroes is not measured.
//
// What the scene is beside a late wave that a player meets. The grown account's own waves 75 to 78 of Hard, its half
// played by the drive's autoplay beside a bot partner from the first wave on (four seeds), held 7 to 18 enemies on
// the field (at most 23), 18 to 62 projectiles (at most 96) and 11 to 16 heroes, and 28 to 50 % of the enemies stood
// stunned by the heroes' hits.
// The scene is a field some fifteen times as full, the most that the game is asked to hold: its enemies walk slowed
// as much as the simulation allows, as a strong slow aura slows them, and every 60 frames (1.7 s of the match's time)
// every enemy is stunned for 1 s, some three fifths of the time, through the frame batch as a stunning hero's hits
// stun it. The stun of 1.5 s that it had for a while, nine tenths of the time, stood no more enemies still while the
// field was measured (see below), and a measured frame of it took 6 to 27 % more instructions.
//
// Why the field fills and holds so. The enemies come at a steady pace, one a second of the match's time on each lane,
// and a lane holds those that arrived while one walks its path to the goal less those killed; slowed and stunned so,
// none reaches the goal in the time the bench takes. The heroes fire as often as the simulation allows (an
// attack-speed rate of four: a fifth of the cooldown; a stronger buff fires them no faster) with a quarter of their
// damage, so that the enemies last as long as a harder stage's; the player's level-15 Cinder Newts, whose HeroAttack
// rows now raise their base attack 42.5 times (1.3 times before), are weakened the more, to a quarter of the hit those
// rows gave (TriedRowsAttack), or they kill the field before it fills; both players' spells are cast as often as the
// simulation allows as well, and their shots are projectiles too. The player's own board kills the most: its lane
// held a mean of 39 to 103 enemies a frame over the seeds that held, the partner's 129 to 173. Twenty heroes cannot
// hold 300 projectiles by themselves: a hero fires only at an enemy in its range, and those that keep the most shots in
// flight keep some fourteen each, at level 1 as at level 15 (the account's levels raise damage, not shots); the field
// held ten of the player's and ten of the partner's in the runs measured, whose mix keeps fewer. What fills the field
// is the board of a late wave, bought with the coin of the waves before as well as the match's own. The player fields
// Cinder Newts, whose ring of flame orbs keeps up to some fourteen shots in flight while enemies are near, and none
// while the player's lane is empty. The projectiles are the field's thin side: a board that draws a Mythic early clears
// the player's lane, and the field may then hold 300 in too few frames. The match is sent back to wave 75 by the same
// wave jump whenever it reaches wave 79, before the stage's last wave.
//
// What the field's hits cost. Every hit that a shot makes on the screen, and every stun, reaches the simulation through
// the frame batch, at most 128 reports every 0.05 s of the clock, some 2,560 a second, the hits before the stuns, and a
// field of 200 enemies and 300 projectiles makes about as many. Of the thirty-four seeds that hold the field, in four
// (46, 47, 51 and 56) the batch keeps up and 61 to 63 % of the measured frames' enemies stand stunned. In the thirty
// others the hits outrun it: past 1,024 reports waiting, the oldest hits are dropped after each send, the stuns wait
// behind the hits that are left, and 1 to 46 % of the enemies stand stunned. The bench prints both, the share of the
// measured frames' enemies that stood stunned and the most reports that waited, and how many of them each lane held a
// frame, and its share stunned.
//
// The seed. A seeded match plays the same in every run, on a busy machine as on a quiet one, as a seeded drive's does:
// the board's draws, the gambles' rolls, the partner's play and so every count of the field come from it. A run plays a
// seed drawn at random from FirstSeed to LastSeed, 31 to 70, all but the six of them that did not fill the field or
// hold it on the matches they play since the player's heroes' weakening held their hits against the stronger HeroAttack
// rows (UnheldSeeds): 50, 62, 65 and 66 filled it and did not hold it (133 to 479 of 3600 frames had it), 45 and 68
// did not fill it (122 and 158 enemies on the field in wave 78). Over the thirty-four that held, the least field of any
// frame made held 197 enemies and 259 projectiles, and at most 1,975 frames were made to measure 600 (seed 61; the
// others at most 902). The bench prints the seed it played, and
// MORVANE_BENCH_SEED=N plays seed N, of the range or not. A change to the game's tables or rules plays other matches
// from the same seeds, and the range is tried again; a run that draws no frame (MORVANE_BENCH_FRAMES=600, see below)
// plays the same match as a drawn one, in seconds.
//
// How the figure varies with the seed. A seed plays one of two fields, as the frame batch keeps up with the player's
// hits or falls behind, and what a frame costs follows. Where it falls behind (thirty of the thirty-four seeds), the
// stuns wait behind the hits and the enemies walk. Over the thirty-four seeds the player's lane holds a mean of 39 to
// 103 enemies a frame and the partner's 129 to 173 (seed 51, where the batch keeps up: 41 and 173; seed 44, where it
// falls behind: 39 and 167). Undrawn, at a load of some 20 to 30 on the machine's 15 cores, the main thread's own CPU
// time of a measured frame had a mean of 0.60 ms (seed 68, 61 % stunned) to 0.81 ms (62, 2 %) over the thirty-five
// seeds that held the field before the debuffs aged on the match's seconds; it has not been timed over the seeds since.
//
// What costs more in the heavier field was measured on the matches the seeds played before the draws after a match
// and a stun sent again went by the match's time, which had the same two fields, a tick delivering 80 to 85 hits in
// the heavier and 57 to 66 in the lighter. The field holds as many enemies and projectiles either way. By callgrind
// (600 measured frames each, the instructions of all threads while a frame is timed), the heaviest seed by the mean
// then, 37 (1 % stunned, 72 enemies on the player's lane, 85 hits a tick), took a mean of 4.52 million instructions a
// frame and a 99th percentile of 6.26; the lightest, 63 (then 57 %, 41, 66 hits), 3.79 and 5.37; 44 (60 %, 51, 58
// hits) 3.84 and 5.34; 66 (37 %, 40, 65 hits, and the most projectiles, 417 a frame, sixty more than 63) 4.38 and 6.36,
// the highest 99th percentile. Of seed 37's 0.73 million more than 63's, the physics step and its contacts took 0.32
// (the walking enemies' colliders among the orbs'), the nodes' transforms 0.15, the geometry the renderer prepares
// 0.12, the simulation and the damage numbers 0.03 each; of 66's 0.59 million more, the physics 0.17, the geometry 0.14
// and the nodes' transforms 0.13. Undrawn, on a machine at a load of 9 to 15, the main thread's own CPU time of a
// measured frame then had a mean of 0.65 ms (seed 63) to 0.83 ms (37) over thirty-two seeds, some 0.12 ms less with
// three fifths of the enemies stunned than with none and 0.09 ms more for a hundred more projectiles (a seed's measured
// frames held a mean of 311 to 417), which tell most of the spread between seeds; their enemies (a mean of 203 to 219)
// told little more. Neither field is heavier than the scene asks: the heavier one's enemies walk, as those of a late
// wave do where no stun holds them, and the lighter one's stand stunned three fifths of the time, more than a grown
// account's own late waves (see above). Drawn, on a quiet machine, seeds 31 to 33 measured 1.81 to 1.93 ms (31, 9 %
// stunned, the most); the heaviest and the lightest seeds have not been timed on a quiet one.
//
// A frame's CPU time is the frame loop's step and the renderer's Prepare (sorting, geometry, batching): everything but
// the renderer's Draw, which only issues the GL calls, and the buffer swap. Draw calls: the most of a measured frame.
// Memory: the process's peak resident set, software GL and the server included.
//
// Why a drawn frame takes about twice the main thread's own time of the same frame undrawn (seed 37, its 600 measured
// frames: a median of 1.15 to 1.37 ms drawn, at loads of 10 to 50, against 0.65 to 0.69 undrawn). Not the GL calls:
// nothing wakes the GL thread while a frame is timed (the uploads a frame posts wait for its draw, and Present waits
// for the draw and the swap before the next frame starts), and the main thread waited for nothing in the timed part of
// the drawn frames. Not the renderer's own work: Prepare runs drawn or not, and under callgrind the timed part of the
// same frames, drawn and undrawn, ran the same instructions within 1 % (a mean of 4.5 million; the network's poll,
// which finds more waiting after a longer frame, made the rest) and missed the simulated last-level cache as often,
// some 1,000 to 8,000 lines a frame. Every stretch of a frame grows alike: the physics step, which draws nothing, from
// 0.12 to 0.25 ms, Prepare from 0.14 to 0.22. Nor the software GL's own threads on the main thread's core: with the
// rasteriser on the GL thread alone, or with every other thread of the process kept off the main thread's core, the
// drawn median stayed 1.20 and 1.22 ms. It is the software draw between the frames (with the rasteriser on the GL
// thread alone, 710 million instructions a frame under callgrind): the main thread sleeps in Present while it runs (52
// ms between the timed parts of two frames, at a load of 43, against 0.8 ms undrawn), whatever runs on its core
// meanwhile takes its caches, and the next frame fetches the game's data again. Undrawn frames that sleep in place of
// the draw cost more as the sleep grows: 0.70 to 0.83 ms after 6 ms, 0.96 after 20, 1.06 after 50; a pass of eight
// threads over 24 MB each in place of the draw makes them cost as much as drawn ones, 1.25. Drawn, the figure counts
// what the software GL does to the main thread's caches as well, the more on a busy machine; undrawn, what the game's
// frame costs by itself.
//
// With MORVANE_BENCH_SPIKES=N in the environment it also prints the N slowest measured frames, each split into the
// stretches of its frame loop, with the simulation ticks it ran, the hits and attacks they delivered and the field it
// left, the page faults and the switches of the main thread off its core (see SpikeTrace); with
// MORVANE_BENCH_SPIKES_CSV=FILE as well, every measured frame goes to FILE, to be matched with a profile taken beside.
// Off by default: the split reads the clock some twenty more times a frame.
//
// For a profile, MORVANE_BENCH_FRAMES=N measures N frames in place of 600, and under callgrind started with
// --instr-atstart=no only what the figure times of the measured frames is instrumented, and no frame is drawn, neither
// those before them (the splash, the lobby and the field filling) nor the measured ones: software GL under valgrind
// would take hours to draw them, and some 20 s each measured frame. What the frames do is the same. Each frame's
// instructions go to a profile part of their own, labelled with the frame and the simulation ticks it ran ("frame 12, 1
// ticks"), so that the slowest frames are told apart by instruction counts, which a busy machine does not skew, and
// compared with the median one.
#include "SourceDir.h"
#include "engine/audio/AudioSystem.h"
#include "engine/base/Allocator.h"
#include "engine/base/FrameLoop.h"
#include "engine/base/FrameRun.h"
#include "engine/base/Log.h"
#include "engine/base/ObjectCount.h"
#include "engine/base/Random.h"
#include "engine/base/Time.h"
#include "engine/base/Worker.h"
#include "engine/device/DataFolder.h"
#include "engine/device/HttpClient.h"
#include "engine/device/Preferences.h"
#include "engine/input/Input.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/render/Window.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/text/TextEngine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "game/backend/Cavrix.h"
#include "game/battle/bots/BotMatchSession.h"
#include "game/battle/projectiles/ProjectileController.h"
#include "game/battle/rules/BattleTables.h"
#include "game/battle/rules/QuantumViewFrame.h"
#include "game/battle/rules/economy/SpellMergeService.h"
#include "game/battle/rules/session/FrameBatchService.h"
#include "game/battle/rules/session/LocalPlayerSlotResolver.h"
#include "game/battle/rules/session/UnitOpCommandSender.h"
#include "game/battle/rules/stats/StatCalculator.h"
#include "game/battle/skills/buffs/UnitBuffHandler.h"
#include "game/battle/skills/services/HeroFormCommands.h"
#include "game/battle/units/common/IUnit.h"
#include "game/battle/units/enemies/EnemyManager.h"
#include "game/battle/units/heroes/HeroController.h"
#include "game/battle/units/status/GlobalSlowService.h"
#include "game/core/channels/SceneEventChannel.h"
#include "game/core/events/EventHub.h"
#include "game/core/patterns/GlobalServiceLocator.h"
#include "game/core/patterns/SceneServiceLocator.h"
#include "game/core/util/DeterministicFP.h"
#include "game/core/util/GameSpeedHelper.h"
#include "game/player/UserDataManager.h"
#include "game/player/hero/UserHeroModel.h"
#include "game/player/models/UserInGameModel.h"
#include "game/player/spell/UserSpellModel.h"
#include "game/scenes/ServiceInitializer.h"
#include "game/tables/ISpecDataService.h"
#include "game/tables/enums/EDifficultyLevel.h"
#include "game/tables/hero/SpecData_HeroDef.h"
#include "game/tables/ingame/SpecData_InGameInfo.h"
#include "game/tables/spell/SpecData_Spell.h"
#include "game/tables/stage/SpecData_WaveSpawn.h"
#include "game/ui/battle/UI_InGameCurrencyHeaderController.h"
#include "game/ui/toolkit/popup/PopupBase.h"
#include "lockstep/Runner.h"
#include "platform/DesktopServices.h"
#include "server/backend/LocalServer.h"
#include "simulation/commands/AddShieldCommand.h"
#include "simulation/commands/GameSpeedCommand.h"
#include "simulation/commands/GrantResourceCommand.h"
#include "simulation/commands/HeroSummonCommand.h"
#include "simulation/commands/SpellCooldownBuffCommand.h"
#include "simulation/commands/WaveJumpCommand.h"
#include "simulation/events/SimulationEvents.h"
#include "simulation/state/EnemyComponent.h"
#include "simulation/state/MatchGlobals.h"
#include "simulation/systems/enemies/DebuffSyncSystem.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <sys/resource.h>
#include <time.h>
#include <unistd.h>
#include <vector>
#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#endif

namespace {

namespace fs = std::filesystem;
using namespace Morvane::Template;
using Clock = std::chrono::steady_clock;

/// The main thread's own CPU time in milliseconds: unlike the wall clock, it leaves out the time the thread waits for
/// a core, so frames timed on a busy machine stay comparable.
double ThreadCpuMs()
{
    timespec now {};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

constexpr int WindowWidth = 540, WindowHeight = 960;
constexpr double FrameSeconds = 1.0 / 60;
constexpr std::chrono::milliseconds AnswerWait { 5000 };
constexpr float BoostSpeed = 1.7f;
/// The late waves played, 75 to 78: the last waves of the stage's common enemies but wave 79, which only starts to be
/// jumped back from, before the lone boss of its last wave, 80; their enemies have the stage's most hit points but
/// those two waves'.
constexpr int LateWave = 75, LastLateWave = 79;
constexpr int WantedEnemies = 200, WantedHeroes = 20, WantedProjectiles = 300;
/// The slow of a strong slow aura, the most the simulation allows. The attack-speed buff of a rate of four is the most
/// it takes as well: the heroes' cooldowns are a fifth of their own, and a stronger buff fires them no faster.
constexpr float LaneSlow = 0.9f, Haste = 4.0f;
/// The spells' cooldowns cut by 70 %, the most the simulation takes.
constexpr float SpellHaste = 0.7f;
/// The grown account's hero and spell levels, those of the balance runs' grown account: at level 15 a hero has every
/// skill its levels unlock.
constexpr int GrownHeroLevel = 15, GrownSpellLevel = 10;
/// The hero the player fields: the Cinder Newt, whose ring of flame orbs keeps its shots in flight however the enemies
/// stand (see the head comment).
constexpr int FieldedHero = 20500;
/// The heroes' hits do a quarter of their damage, so that the enemies last as long as a harder stage's while the
/// heroes fire as often as strong ones.
constexpr float Weakening = -0.75f;
/// What the HeroAttack rows of a level-15 Cinder Newt added to its attack when the seed range was tried (three rows of
/// 10 %: the rows raise the base attack, which the weakening's rate does not reach). The player's heroes are weakened
/// further by as much as their rows now give beyond it, so that their hits stay what they were against the enemies.
constexpr float TriedRowsAttack = 1.3f;
constexpr int ShieldPerHit = 2;
/// Every enemy is stunned for some three fifths of the time, as far as the stuns reach the simulation: 1 s of the
/// match's time in every 60 frames, which at the boosted speed are 1.7 s of it (see the head comment).
constexpr int StunEveryFrames = 60;
constexpr float StunSeconds = 1.0f;
/// How long the field may take to fill, in seconds of the clock, and how many frames are measured once it has.
constexpr double FillSeconds = 200;
constexpr int MeasuredFrames = 600;
/// The projectiles in flight swing from frame to frame, so the measured frames are gathered from up to a minute.
constexpr int TriedFrames = 3600;
/// How often the field is counted while it fills, in frames.
constexpr int FillCheckFrames = 30;
/// How often the heroes are brought back to the field's count, in frames.
constexpr int HoldEveryFrames = 20;
/// The seeds a run plays one of at random: those of FirstSeed to LastSeed but the ones that did not fill the field or
/// hold it (see the head comment).
constexpr uint64_t FirstSeed = 31, LastSeed = 70;
constexpr std::array<uint64_t, 6> UnheldSeeds { 45, 50, 62, 65, 66, 68 };

/// How many frames MORVANE_BENCH_FRAMES asks to measure for a profile; 0 when it is not set.
int ProfiledFrames()
{
    const char* wanted = std::getenv("MORVANE_BENCH_FRAMES");
    return wanted ? std::max(0, std::atoi(wanted)) : 0;
}

/// The match's seed: MORVANE_BENCH_SEED's, or one drawn from those the scene was tried on.
uint64_t MatchSeed()
{
    if (const char* wanted = std::getenv("MORVANE_BENCH_SEED"))
        return std::strtoull(wanted, nullptr, 10);
    std::vector<uint64_t> held;
    for (uint64_t seed = FirstSeed; seed <= LastSeed; ++seed)
        if (std::find(UnheldSeeds.begin(), UnheldSeeds.end(), seed) == UnheldSeeds.end())
            held.push_back(seed);
    std::random_device device;
    return held[std::uniform_int_distribution<size_t>(0, held.size() - 1)(device)];
}

/// Switches callgrind's instrumentation on or off; does nothing when not run under it.
void Instrument(bool on)
{
#if __has_include(<valgrind/callgrind.h>)
    if (on)
        CALLGRIND_START_INSTRUMENTATION;
    else
        CALLGRIND_STOP_INSTRUMENTATION;
#else
    (void)on;
#endif
}

/// Under callgrind, writes what was instrumented since the last dump to a profile of its own, named for the frame and
/// the simulation ticks it ran, so that the slowest frames can be told by their instructions; nothing otherwise.
void DumpFrameProfile(int64_t index, int ticks, bool measured)
{
#if __has_include(<valgrind/callgrind.h>)
    if (!RUNNING_ON_VALGRIND)
        return;
    char label[96];
    std::snprintf(label, sizeof label, "frame %lld, %d ticks%s", static_cast<long long>(index), ticks,
        measured ? "" : ", not measured");
    CALLGRIND_DUMP_STATS_AT(label);
#else
    (void)index, (void)ticks, (void)measured;
#endif
}

fs::path ContentFolder()
{
    return MorvaneSourceDir() / "content";
}

/// The whole game and its server, as the game's own program starts them, on the virtual clock: a frame is 1/60 s of
/// game time once the answers to the requests already sent are in, so that the scene comes out the same on a busy
/// machine.
class Game {
public:
    Game(const fs::path& dataDir, uint64_t seed)
        : _dataFolder(dataDir)
    {
        // The rules' draws, the view's and the particles', each from the seed, as a seeded drive does: one seed plays
        // one match.
        Engine::Random::Shared().Seed(seed);
        Engine::Random::View().Seed(~seed);
        Engine::ParticleSystem::SeedStream(seed);
        Engine::WindowOptions options;
        options.title = "Morvane battle";
        options.width = WindowWidth;
        options.height = WindowHeight;
        options.vsync = false;
        _window.emplace(options);
        _server.emplace(_dataFolder.Path() / "server", ContentFolder());
        Cavrix::LoadConnection(_server->ConnectionFile());
        Engine::Time::UseVirtualClock(true);
        Engine::Time::Reset();
        _renderer.emplace(*_window);
        _atlas.emplace(ContentFolder() / "sprites", _window->Scale());
        Engine::AudioSystem::Open(Engine::AudioSystem::Mode::Silent);
        Engine::Input::Install();
        Engine::UI::EventSystem::Install();
        // A player who skipped the tutorial, as the debug options' switch does.
        _dataFolder.Preferences().SetInt("Cheat_TutorialSkip", 1);
        _dataFolder.Preferences().Save();
        Morvane::Platform::InstallDesktopServices();
        ServiceInitializer::StartGame(ContentFolder()).Forget();
    }

    ~Game()
    {
        Engine::SceneManager::UnloadAll();
        Engine::FrameLoop::Shutdown();
    }

    Engine::Window& GetWindow() { return *_window; }
    Engine::Renderer& GetRenderer() { return *_renderer; }

    /// Game time moves on once the answers to the requests sent and the workers' jobs are in.
    void Wait()
    {
        Engine::WorkerThreads::WaitIdle();
        if (Engine::HttpClient::Shared().AwaitAnswers(AnswerWait))
            Engine::Time::AdvanceVirtual(FrameSeconds);
    }

    /// Frames made from now on are not drawn (for a profile).
    void SkipDrawing() { _drawing = false; }

    /// A whole frame as the game's program makes it.
    void Frame()
    {
        Wait();
        Engine::FrameLoop::Step();
        _window->Refresh();
        if (!_drawing)
            return;
        _renderer->Render();
        _window->Present();
    }

    /// Hands a frame prepared apart to the GL thread and shows it, unless frames are not drawn.
    void Show()
    {
        if (!_drawing)
            return;
        _renderer->Draw();
        _window->Present();
    }

    bool RunUntil(const std::function<bool()>& done, double seconds)
    {
        return Engine::RunFramesUntil(done, seconds, [this] { Frame(); });
    }

private:
    Engine::DataFolder _dataFolder;
    std::optional<Engine::Window> _window;
    std::optional<Backend::LocalServer> _server;
    std::optional<Engine::Renderer> _renderer;
    std::optional<Engine::SpriteAtlas> _atlas;
    bool _drawing = true;
};

Engine::Ref<Engine::Node> FindActive(const Engine::Node& node, std::string_view name)
{
    for (const Engine::Ref<Engine::Node>& child : node.Children()) {
        if (child->Name() == name && child->IsActiveInHierarchy())
            return child;
        if (Engine::Ref<Engine::Node> found = FindActive(*child, name))
            return found;
    }
    return {};
}

Engine::Ref<Engine::Node> FindActive(std::string_view name)
{
    for (const Engine::Ref<Engine::Scene>& scene : Engine::SceneManager::Scenes())
        for (const Engine::Ref<Engine::Node>& root : scene->Roots()) {
            if (root->Name() == name && root->IsActiveInHierarchy())
                return root;
            if (Engine::Ref<Engine::Node> found = FindActive(*root, name))
                return found;
        }
    return {};
}

/// The number of the latest simulated tick; 0 before the match runs.
int TickNumber()
{
    const Lockstep::Frame* frame = QuantumViewFrame::Predicted();
    return frame ? frame->Number() : 0;
}

/// What lives on the field now.
struct Field {
    int wave = 0, life = 0, enemies = 0, heroes = 0, projectiles = 0;
    float speed = 0;
    /// The simulation's live enemies, and those of them that stand stunned; the same on the player's own lane.
    int live = 0, stunned = 0, ownLive = 0, ownStunned = 0;

    static Field Now()
    {
        Field field;
        if (const Lockstep::Frame* frame = QuantumViewFrame::Predicted()) {
            field.wave = Globals(*frame).CurrentWave;
            field.life = Globals(*frame).CurrentLife;
            const int32_t ownLane = LocalPlayerSlotResolver::UserPlayerIndex().Value - 1;
            frame->ForEach<EnemyComponent>([&](Lockstep::EntityHandle, const EnemyComponent& enemy) {
                const bool live = enemy.State != uint8_t(EnemyState::Dead);
                const bool stunned = enemy.State == uint8_t(EnemyState::Stunned);
                field.live += live;
                field.stunned += stunned;
                if (enemy.PlayerIndex == ownLane) {
                    field.ownLive += live;
                    field.ownStunned += stunned;
                }
            });
        }
        for (const auto& manager : Engine::SceneManager::FindObjectsOfType<EnemyManager>())
            field.enemies += manager->GetAliveEnemyCount();
        field.heroes = int(Engine::SceneManager::FindObjectsOfType<HeroController>().size());
        field.projectiles = int(Engine::SceneManager::FindObjectsOfType<ProjectileController>().size());
        field.speed = GameSpeedHelper::CurrentSpeed();
        return field;
    }
    bool Full() const
    {
        return wave >= LateWave && life > 0 && enemies >= WantedEnemies && heroes == WantedHeroes
            && projectiles >= WantedProjectiles && speed > BoostSpeed - 0.01f;
    }
    Field Least(const Field& other) const
    {
        return { std::min(wave, other.wave), std::min(life, other.life), std::min(enemies, other.enemies),
            std::min(heroes, other.heroes), std::min(projectiles, other.projectiles), std::min(speed, other.speed) };
    }
    std::string Text() const
    {
        char text[160];
        std::snprintf(text, sizeof text, "wave %d, life %d, %d enemies, %d heroes, %d projectiles, speed %.2f", wave,
            life, enemies, heroes, projectiles, speed);
        return text;
    }
};

/// Why a frame shows no live battle, or empty: the game's clock stands still or runs at another pace (a popup such as
/// the account ban's stops it), or a popup covers the battle.
std::string BattleCovered()
{
    if (const float scale = Engine::Time::TimeScale(); scale != 1.0f) {
        char text[80];
        std::snprintf(text, sizeof text, "the game's clock runs at %.2f", scale);
        return text;
    }
    if (const auto popups = Engine::SceneManager::FindObjectsOfType<PopupBase>(); !popups.empty())
        return "the popup " + std::string(Engine::EnumName(popups.front()->PopupType).value_or("?"))
            + " covers the battle";
    return {};
}

/// The splash's start button, then the lobby, for a player who skipped the tutorial; empty, or why not.
std::string EnterLobby(Game& game)
{
    if (!game.RunUntil([] { return bool(FindActive("startButton")); }, 60))
        return "the splash's start button did not show";
    game.RunUntil([] { return !FindActive("fade"); }, 5);
    if (!Engine::UI::EventSystem::Tap(*FindActive("startButton")).tapped)
        return "the splash's start button could not be tapped";
    if (!game.RunUntil([] { return bool(FindActive("lobbyBackground")); }, 30))
        return "the lobby did not show";
    if (!game.RunUntil([] { return !FindActive("loadingView") && !FindActive("fade"); }, 15))
        return "the lobby stayed covered";
    return {};
}

/// A grown account, as the balance runs' is in hero and spell levels: the player owns every hero at level 15 and
/// every spell at level 10, written into its saved records without the gold, stones and cards the levels cost, as it
/// skipped the tutorial in its saved preferences. The levels are ones a grown player reaches (the tables go on to 30
/// and 15); the game's cheat checks watch the battle's coin and magic stone and the profile items, and the server keeps
/// the records as they come, so neither looks at them.
std::string GrowAccount()
{
    const auto data = GlobalServiceLocator::Instance().Get<UserDataManager>();
    const auto heroes = BattleTable<SpecData_HeroDef>();
    const auto spells = BattleTable<SpecData_Spell>();
    if (!data || !heroes || !spells)
        return "no player data or tables";
    const auto owned = data->UserHeroModel();
    for (const HeroDefData& hero : heroes->datas)
        if (hero.ParentIdx == 0) {
            owned->UnlockHero(hero.HeroIdx);
            owned->PurchaseHero(hero.HeroIdx);
            owned->SetHeroLevel(hero.HeroIdx, GrownHeroLevel);
        }
    for (const SpellData& spell : spells->datas)
        data->UserSpellModel()->SetSpellLevel(spell.SpellIndex, GrownSpellLevel);
    return {};
}

/// The field's heroes, both players', held at the scene's count by the player's own: while there are fewer, the player
/// summons Cinder Newts; while the partner's summons make more, the player dismisses as many of its own. It runs every
/// HoldEveryFrames frames, by when the commands it sent the time before have landed.
void HoldHeroes()
{
    const PlayerNumber player = LocalPlayerSlotResolver::UserPlayerIndex();
    const auto table = BattleTable<SpecData_HeroDef>();
    const SpecRow<HeroDefData> hero = table ? table->GetHeroData(FieldedHero) : SpecRow<HeroDefData> {};
    auto heroes = Engine::SceneManager::FindObjectsOfType<HeroController>();
    for (int count = int(heroes.size()); count < WantedHeroes && hero; ++count) {
        auto summon = std::make_unique<HeroSummonCommand>();
        summon->HeroIndex = hero->HeroIdx;
        summon->PlayerIndex = player.Value;
        summon->DefaultSkillIndex = hero->DefaultSkillIndex;
        summon->Cooldown = DeterministicFP::FromFloat(hero->Cooldown);
        summon->AttackRange = DeterministicFP::FromFloat(hero->AttackRange);
        UnitOpCommandSender::Send(std::move(summon));
    }
    const int extra = int(heroes.size()) - WantedHeroes;
    // A hero's owner is a zero-based slot.
    std::erase_if(heroes, [&](const auto& hero) { return hero->OwnerPlayerIndex() + 1 != player.Value; });
    for (int i = 0; i < extra && size_t(i) < heroes.size(); ++i)
        HeroFormCommands::SendDespawn(heroes[size_t(i)]);
}

/// The coin the stage's waves before the late one pay a player who kills its lane's enemies, in the rises that play
/// pays it: each wave's start coin, then its enemies' together (a lane's enemies come one every spawn term of the
/// wave's time). The wave jump passes them by.
std::vector<int64_t> JumpedWavesPay()
{
    std::vector<int64_t> pay;
    if (const auto waves = BattleTable<SpecData_WaveSpawn>())
        for (const SpecRow<WaveSpawnData>& wave : waves->GetWaveSpawnList(EDifficultyLevel::Hard))
            if (wave->Wave < LateWave && wave->SpawnTerm > 0) {
                pay.push_back(wave->waveStartGold);
                pay.push_back(int64_t(wave->EnemyGold) * int64_t(std::lround(wave->WaveTime / wave->SpawnTerm)));
            }
    std::erase_if(pay, [](int64_t coin) { return coin < 1; });
    return pay;
}

/// The jumped waves' coin, one rise of it a frame until it is all paid: a grown player reaches the late wave with that
/// coin earned a wave's start or its kills at a time. A rise of the whole at once is one that no match gives, and the
/// game's cheat check reports it: the account is banned and the battle stands still under the ban popup.
class JumpedWavesPayer {
public:
    /// Empty, or why there is nothing to pay.
    std::string Start()
    {
        _pay = JumpedWavesPay();
        _next = 0;
        return _pay.empty() ? "the wave table pays no coin before the late wave" : "";
    }
    void PayNext()
    {
        if (_next >= _pay.size())
            return;
        auto pay = std::make_unique<GrantResourceCommand>();
        pay->Amount = _pay[_next++];
        UnitOpCommandSender::Send(std::move(pay));
    }

private:
    std::vector<int64_t> _pay;
    size_t _next = 0;
};
JumpedWavesPayer jumpedWavesPayer;

/// The debug options' wave jump, to the late wave.
bool JumpToLateWave()
{
    WaveJumpCommand jump;
    jump.TargetWave = LateWave;
    return QuantumViewFrame::RunningGame()->Send(LocalPlayerSlotResolver::UserSlot(), jump)
        == Lockstep::SendResult::Sent;
}

/// A co-op match with a bot partner on the Hard stage, as the lobby starts it, brought to a late wave at the
/// boosted speed: the speed button's command, a wave jump, the slow a slow aura lays on both lanes (so that the enemies
/// of several waves are on the field at once) and the player's heroes, to the field's count.
std::string StartLateWave(Game& game)
{
    const auto data = GlobalServiceLocator::Instance().Get<UserDataManager>();
    if (!data)
        return "no player data";
    data->UserInGameModel()->SetDifficulty(EDifficultyLevel::Hard);
    BotMatchSession::SetActive(std::nullopt, false);
    EventHub::Instance()->GetEvent<SceneEventChannel>()->RequestLoadSceneTransition("3_Game");
    if (!game.RunUntil(
            [] {
                const Lockstep::Frame* frame = QuantumViewFrame::Predicted();
                return Engine::SceneManager::IsLoaded("3_Game") && LocalPlayerSlotResolver::IsResolved() && frame
                    && (Globals(*frame).CountdownActive || Globals(*frame).WaveActive);
            },
            30))
        return "the battle did not start";
    if (!game.RunUntil([] { return !FindActive("loadingView"); }, 15))
        return "the battle stayed covered";

    auto speed = std::make_unique<GameSpeedCommand>();
    speed->TargetSpeed = DeterministicFP::FromFloat(BoostSpeed);
    UnitOpCommandSender::Send(std::move(speed));
    if (!JumpToLateWave())
        return "the wave jump was not sent";
    static Engine::Owned<Engine::Object> slowAura = Engine::New<Engine::Object>();
    // Both lanes: with twenty heroes between the two players, an unslowed lane's enemies reach the goal.
    for (const int lane : { 0, 1 })
        SceneServiceLocator::Instance()->Get<GlobalSlowService>()->SetSlow(
            lane, Engine::Ref<Engine::Object>(slowAura), LaneSlow);
    // The coin of the waves jumped over, as their kills and starts would have paid it.
    if (std::string error = jumpedWavesPayer.Start(); !error.empty())
        return error;
    const auto heroes = BattleTable<SpecData_HeroDef>();
    if (!heroes || !heroes->GetHeroData(FieldedHero))
        return "the heroes' table has no Cinder Newt";
    HoldHeroes();
    return {};
}

/// What a stunning hero's hits do to every enemy on the field, now and then, as the heroes' stuns go out through the
/// frame batch.
void StunField()
{
    const Lockstep::Frame* frame = QuantumViewFrame::Predicted();
    const SceneServiceLocator* locator = SceneServiceLocator::Instance();
    const auto batch = locator ? locator->Get<FrameBatchService>() : Engine::Ref<FrameBatchService>();
    if (!frame || !batch)
        return;
    frame->ForEach<EnemyComponent>([&](Lockstep::EntityHandle enemy, const EnemyComponent&) {
        batch->EnqueueDebuff(enemy, DebuffSyncSystem::StunType, DeterministicFP::FromFloat(StunSeconds), {}, {}, 0, 0);
    });
}

/// What a shielding hero's hits keep doing: shield the shared life.
void ShieldLife()
{
    auto shield = std::make_unique<AddShieldCommand>();
    shield->Amount = ShieldPerHit;
    UnitOpCommandSender::Send(std::move(shield));
}

/// The weakening of a hero: Weakening, and for the player's heroes the more that keeps their hits where they were
/// against the enemies. The buff's rate adds into the multiplier of the base attack, which holds the level rows: with
/// no other rate on the hero's attack, a rate of (1 + Weakening) * TriedRowsAttack / rows - 1 makes a hit of
/// (1 + Weakening) * TriedRowsAttack times the attack without the rows, a quarter of the hit those rows gave. The
/// partner's heroes stand at its persona's levels, whose rows did not change.
float HeroWeakening(const HeroController& hero)
{
    const PlayerNumber player = LocalPlayerSlotResolver::UserPlayerIndex();
    const auto stats = GlobalServiceLocator::Instance().Get<StatCalculator>();
    if (hero.OwnerPlayerIndex() + 1 != player.Value || !stats)
        return Weakening;
    const float rows = 1.0f
        + stats->GetHeroLevelStatBonus(hero.GetHeroData().HeroIdx, EStatType::HeroAttack, hero.OwnerPlayerIndex());
    return (1.0f + Weakening) * TriedRowsAttack / rows - 1.0f;
}

/// Every hero on the field, the partner's too, carries buffs of its own: an attack-speed buff, as a haste skill lays
/// it (its cooldown syncer sends it to the simulation), and the weakening.
void BuffHeroes()
{
    for (const auto& hero : Engine::SceneManager::FindObjectsOfType<HeroController>()) {
        const auto buffs = hero->GetComponent<UnitBuffHandler>();
        const Engine::Ref<IUnit> self(hero);
        if (!buffs || buffs->HasBuff(EBuffType::AttackSpeed, self))
            continue;
        for (const auto& [type, value] :
            { std::pair { EBuffType::AttackSpeed, Haste }, { EBuffType::Attack, HeroWeakening(*hero) } }) {
            BuffInfo buff;
            buff.Type = type;
            buff.TargetCondition = EBuffTargetCondition::Self;
            buff.Value = value;
            buffs->ApplyBuff(self, buff);
        }
    }
}

/// The player fills its board from the HUD's summon button, a tap while the board has room and the coin pays for the
/// summon; the coin comes from the waves jumped over, then from the kills, a few summons' worth each wave.
void SummonSpells()
{
    const auto data = GlobalServiceLocator::Instance().Get<UserDataManager>();
    const auto model = data ? data->UserInGameModel() : Engine::Ref<UserInGameModel>();
    if (!model || model->SpellCount() >= UI_InGameCurrencyHeaderController::MaxSpellCount())
        return;
    // The summon's price, as the simulation charges it: it rises by a step with each summon.
    const auto prices = BattleTable<SpecData_InGameInfo>();
    if (!prices || prices->datas.empty())
        return;
    const InGameInfoData& price = prices->datas[0];
    if (!model->EnoughCoin(price.DefaultSummonCost + int64_t(price.SummonIncreaseCost) * model->SpellSummonCount()))
        return;
    if (const auto summon = FindActive("summonButton"))
        Engine::UI::EventSystem::Tap(*summon);
}

/// The spell the player merges next: one below Mythic with three copies on the board, or none.
SpecRow<SpellData> MergeableSpell()
{
    const auto data = GlobalServiceLocator::Instance().Get<UserDataManager>();
    const auto model = data ? data->UserInGameModel() : Engine::Ref<UserInGameModel>();
    const auto spells = BattleTable<SpecData_Spell>();
    if (!model || !spells)
        return {};
    for (const UserInGameSpellData& held : model->GetAllSpells())
        if (const SpecRow<SpellData> spell = spells->GetSpellData(held._spellIndex);
            spell && spell->SpellGrade < ESpellGrade::Mythic && held._drawCount >= SpellMergeService::MERGE_COST)
            return spell;
    return {};
}

/// The player merges as the board lets it: three copies of a spell below Mythic into one of the next grade, through
/// the merge service that a second tap on the board's slot calls. The first tap opens the spell's info popup, which
/// the second closes, but which may come up after it and would cover the battle.
void MergeSpells()
{
    const SpecRow<SpellData> spell = MergeableSpell();
    const auto data = GlobalServiceLocator::Instance().Get<UserDataManager>();
    const auto spells = BattleTable<SpecData_Spell>();
    if (!spell || !data || !spells)
        return;
    SpellMergeService merge(spells, data->UserInGameModel(), GlobalServiceLocator::Instance().Get<StatCalculator>());
    merge.Merge(spell->SpellIndex, LocalPlayerSlotResolver::UserPlayerIndex());
}

/// What a magic booster's casts keep doing, on both lanes, here as strongly as the simulation allows: the spells
/// are cast the more often.
void HasteSpells()
{
    for (const int player : { 1, 2 }) {
        auto haste = std::make_unique<SpellCooldownBuffCommand>();
        haste->PlayerIndex = player;
        haste->Rate = DeterministicFP::FromFloat(SpellHaste);
        UnitOpCommandSender::Send(std::move(haste));
    }
}

/// Back to the late wave before the stage runs out of waves.
void KeepWaveLate()
{
    const Lockstep::Frame* frame = QuantumViewFrame::Predicted();
    if (frame && Globals(*frame).CurrentWave >= LastLateWave)
        JumpToLateWave();
}

/// What the strong heroes and the wave jump keep doing, frame by frame.
void KeepFieldBusy(int64_t frame)
{
    jumpedWavesPayer.PayNext();
    if (frame % 30 == 0)
        BuffHeroes();
    if (frame % HoldEveryFrames == 11)
        HoldHeroes();
    if (frame % 15 == 0)
        ShieldLife();
    if (frame % 15 == 7)
        KeepWaveLate();
    if (frame % StunEveryFrames == 0)
        StunField();
    if (frame % 10 == 3)
        SummonSpells();
    if (frame % 10 == 6)
        MergeSpells();
    if (frame % 120 == 5)
        HasteSpells();
}

/// What the slowest measured frames did, for finding what makes them slow. Frame systems added at the ends of each
/// phase and beside the engine's own systems (systems of one order run in the order they were added, so these run
/// after the game's) read the clock, so that a frame falls into the stretches between them; a stretch is named for
/// what runs in it.
class SpikeTrace {
public:
    /// The stretches after the frame loop's step, which the bench marks itself.
    enum Stretch { PendingDestruction = 21, WindowRefresh, RendererPrepare, StretchCount };

    /// How many frames to print; 0 when the trace is off.
    static size_t Wanted()
    {
        const char* wanted = std::getenv("MORVANE_BENCH_SPIKES");
        return wanted ? size_t(std::max(0, std::atoi(wanted))) : 0;
    }

    explicit SpikeTrace(size_t wanted)
        : _wanted(wanted)
    {
        static_assert(std::size(Markers) == PendingDestruction);
        for (size_t i = 0; i < std::size(Markers); ++i)
            _systems.push_back(
                Engine::FrameLoop::AddSystem(Markers[i].phase, Markers[i].order, [this, i] { Mark(int(i)); }));
        // Each hit an enemy takes may put a number over it and show its bar; each attack a hero makes plays it.
        _hits = QuantumViewFrame::Events().Subscribe<EventEnemyDamagedEvent>(
            [this](const EventEnemyDamagedEvent&) { ++_now.hits; });
        _attacks = QuantumViewFrame::Events().Subscribe<EventHeroAttackExecutedEvent>(
            [this](const EventHeroAttackExecutedEvent&) { ++_now.attacks; });
    }
    SpikeTrace(const SpikeTrace&) = delete;
    SpikeTrace& operator=(const SpikeTrace&) = delete;
    ~SpikeTrace()
    {
        for (const int id : _systems)
            Engine::FrameLoop::RemoveSystem(id);
    }

    void BeginFrame()
    {
        _now = {};
        _now.ticks = TickNumber();
        _now.objects = int64_t(Engine::LiveObjectCount());
        _now.switches = ThreadSwitches::Now();
        _now.canvas = CanvasWork();
        _now.startNs = std::chrono::duration<double, std::nano>(Clock::now().time_since_epoch()).count();
        _last = ThreadCpuMs();
    }
    /// The main thread's time since the last mark goes to `stretch`.
    void Mark(int stretch)
    {
        const double now = ThreadCpuMs();
        _now.stretches[size_t(stretch)] += now - _last;
        _last = now;
    }
    /// The end of what the figure times: the page faults and switches of Draw and Present are not its.
    void EndSpan() { _now.switches = ThreadSwitches::Now() - _now.switches; }
    void EndFrame(double ms, double threadMs, int64_t index, const Field& field)
    {
        _now.ms = ms;
        _now.threadMs = threadMs;
        _now.index = index;
        _now.ticks = TickNumber() - _now.ticks;
        _now.objects = int64_t(Engine::LiveObjectCount()) - _now.objects;
        const std::array<int, 7> canvas = CanvasWork();
        for (size_t i = 0; i < canvas.size(); ++i)
            _now.canvas[i] = canvas[i] - _now.canvas[i];
        _now.field = field;
        _frames.push_back(_now);
    }

    /// With MORVANE_BENCH_SPIKES_CSV naming a file, every measured frame as a line of it, in the order measured, with
    /// the start of its timed span on the steady clock in nanoseconds, which `perf record -k CLOCK_MONOTONIC` stamps
    /// its samples with: a profile of the same run is split by frame.
    void WriteCsv() const
    {
        const char* path = std::getenv("MORVANE_BENCH_SPIKES_CSV");
        if (!path)
            return;
        std::ofstream out(path);
        out << "frame,start_ns,wall_ms,cpu_ms,ticks,hits,attacks,objects,faults,waits,preempted,texts,texts_on_main";
        for (size_t at = 0; at < StretchCount; ++at)
            out << ",\"" << StretchName(at) << '"';
        out << '\n';
        char number[32];
        for (const Traced& f : _frames) {
            std::snprintf(number, sizeof number, "%.0f", f.startNs);
            out << f.index << ',' << number << ',' << f.ms << ',' << f.threadMs << ',' << f.ticks << ',' << f.hits
                << ',' << f.attacks << ',' << f.objects << ',' << f.switches.faults << ',' << f.switches.waits << ','
                << f.switches.preempted << ',' << f.canvas[5] << ',' << f.canvas[6];
            for (const double stretch : f.stretches)
                out << ',' << stretch;
            out << '\n';
        }
    }

    /// A column for each of the slowest frames by the main thread's own time (the wall clock of a busy machine counts
    /// the waits for a core), then the means of the frames that ran a simulation tick and of those that ran none.
    void Print() const
    {
        std::vector<Traced> frames = _frames;
        std::sort(
            frames.begin(), frames.end(), [](const Traced& a, const Traced& b) { return a.threadMs > b.threadMs; });
        const size_t shown = std::min(_wanted, frames.size());
        const auto ticked = std::count_if(frames.begin(), frames.end(), [](const Traced& f) { return f.ticks > 0; });
        std::fprintf(stderr,
            "spikes: the %zu slowest of %zu measured frames, the mean of the %td that ran a tick and of the %td that "
            "ran none (ms of the main thread's own cpu)\n",
            shown, frames.size(), ticked, std::ptrdiff_t(frames.size()) - ticked);
        auto row = [&](const char* name, auto&& value) {
            std::fprintf(stderr, "spikes: %-34s", name);
            for (size_t i = 0; i < shown; ++i)
                std::fprintf(stderr, " %6.2f", double(value(frames[i])));
            double sums[2] = {}, counts[2] = {};
            for (const Traced& frame : frames) {
                sums[frame.ticks > 0] += double(value(frame));
                ++counts[frame.ticks > 0];
            }
            std::fprintf(
                stderr, "  | %6.2f %6.2f\n", sums[1] / std::max(1.0, counts[1]), sums[0] / std::max(1.0, counts[0]));
        };
        row("frame (wall clock)", [](const Traced& f) { return f.ms; });
        row("frame (main thread's own cpu)", [](const Traced& f) { return f.threadMs; });
        for (size_t at = 0; at < StretchCount; ++at)
            row(StretchName(at), [at](const Traced& f) { return f.stretches[at]; });
        row("simulation ticks", [](const Traced& f) { return f.ticks; });
        row("enemy hits delivered", [](const Traced& f) { return f.hits; });
        row("hero attacks delivered", [](const Traced& f) { return f.attacks; });
        row("objects made less freed", [](const Traced& f) { return f.objects; });
        row("minor page faults", [](const Traced& f) { return f.switches.faults; });
        row("waits of the main thread", [](const Traced& f) { return f.switches.waits; });
        row("preemptions of the main thread", [](const Traced& f) { return f.switches.preempted; });
        row("wall clock less own cpu", [](const Traced& f) { return f.ms - f.threadMs; });
        row("canvas layouts", [](const Traced& f) { return f.canvas[0]; });
        row("canvas visual passes", [](const Traced& f) { return f.canvas[1]; });
        row("canvas rectangles laid out", [](const Traced& f) { return f.canvas[2]; });
        row("canvas graphics placed", [](const Traced& f) { return f.canvas[3]; });
        row("text layouts", [](const Traced& f) { return f.canvas[4]; });
        row("texts rasterised", [](const Traced& f) { return f.canvas[5]; });
        row("texts rasterised on the main thread", [](const Traced& f) { return f.canvas[6]; });
        row("enemies", [](const Traced& f) { return f.field.enemies; });
        row("projectiles", [](const Traced& f) { return f.field.projectiles; });
        row("measured frame", [](const Traced& f) { return f.index; });
        int texts = 0, onMain = 0;
        for (const Traced& frame : frames) {
            texts += frame.canvas[5];
            onMain += frame.canvas[6];
        }
        std::fprintf(stderr, "spikes: texts rasterised in the measured frames: %d, %d of them on the main thread\n",
            texts, onMain);
    }

private:
    struct Marker {
        Engine::FramePhase phase;
        int order;
        const char* name; // of what ran since the marker before
    };
    static constexpr Marker Markers[] {
        { Engine::FramePhase::EarlyUpdate, INT_MIN, "clocks, posted work, early waits" },
        { Engine::FramePhase::EarlyUpdate, -100, "input" },
        { Engine::FramePhase::EarlyUpdate, -90, "ui events" },
        { Engine::FramePhase::EarlyUpdate, -80, "pointer on layers" },
        { Engine::FramePhase::EarlyUpdate, 0, "http poll" },
        { Engine::FramePhase::EarlyUpdate, 10, "physics" },
        { Engine::FramePhase::EarlyUpdate, INT_MAX, "other early systems" },
        { Engine::FramePhase::Update, INT_MIN, "update waits" },
        { Engine::FramePhase::Update, -1, "unit effects" },
        { Engine::FramePhase::Update, 0, "scene starts and updates" },
        { Engine::FramePhase::Update, 499, "floating rises" },
        { Engine::FramePhase::Update, 500, "tweens" },
        { Engine::FramePhase::Update, INT_MAX, "other update systems" },
        { Engine::FramePhase::LateUpdate, INT_MIN, "late waits" },
        { Engine::FramePhase::LateUpdate, 0, "scene late updates" },
        { Engine::FramePhase::LateUpdate, 100, "trails" },
        { Engine::FramePhase::LateUpdate, INT_MAX, "other late systems" },
        { Engine::FramePhase::PostLateUpdate, INT_MIN, "post-late waits" },
        { Engine::FramePhase::PostLateUpdate, 0, "audio" },
        { Engine::FramePhase::PostLateUpdate, 1000, "canvases" },
        { Engine::FramePhase::PostLateUpdate, INT_MAX, "other post-late systems" },
    };

    static const char* StretchName(size_t stretch)
    {
        switch (stretch) {
        case PendingDestruction:
            return "pending destruction";
        case WindowRefresh:
            return "window refresh";
        case RendererPrepare:
            return "renderer prepare";
        default:
            return Markers[stretch].name;
        }
    }

    /// The canvases' and the text engine's counts of work done so far.
    static std::array<int, 7> CanvasWork()
    {
        using Engine::UI::Canvas;
        const Engine::TextEngine& text = Engine::TextEngine::Instance();
        return { Canvas::LayoutRuns(), Canvas::VisualRuns(), Canvas::LaidOutRects(), Canvas::VisitedGraphics(),
            text.LayoutCount(), text.RenderCount(), text.MainThreadRenderCount() };
    }
    /// The main thread's page faults and its switches off its core: the waits it went into itself (for a lock, a
    /// worker or the kernel) and the times the system took the core away.
    struct ThreadSwitches {
        int64_t faults = 0, waits = 0, preempted = 0;

        static ThreadSwitches Now()
        {
            rusage usage {};
            getrusage(RUSAGE_THREAD, &usage);
            return { usage.ru_minflt, usage.ru_nvcsw, usage.ru_nivcsw };
        }
        ThreadSwitches operator-(const ThreadSwitches& earlier) const
        {
            return { faults - earlier.faults, waits - earlier.waits, preempted - earlier.preempted };
        }
    };

    struct Traced {
        double ms = 0, threadMs = 0;
        double startNs = 0; // on the steady clock, which perf's samples can be given
        std::array<double, StretchCount> stretches {};
        int ticks = 0, hits = 0, attacks = 0;
        int64_t objects = 0, index = 0;
        ThreadSwitches switches;
        std::array<int, 7> canvas {};
        Field field;
    };

    size_t _wanted;
    std::vector<int> _systems;
    Lockstep::Subscription _hits, _attacks;
    std::vector<Traced> _frames;
    Traced _now;
    double _last = 0;
};

/// The highest resident set the process had, in MiB.
double PeakResidentMegabytes()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.starts_with("VmHWM:"))
            return std::stod(line.substr(6)) / 1024;
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    Engine::ConfigureAllocator();
    const std::string wanted = argc > 1 ? argv[1] : "";
    const char* figures[] = { "battle_cpu_p99_ms", "battle_draw_calls", "battle_rss_mb" };
    if (!wanted.empty() && std::find(std::begin(figures), std::end(figures), wanted) == std::end(figures))
        return 0;

    const fs::path dataDir = fs::temp_directory_path() / ("morvane-battle-" + std::to_string(getpid()));
    const uint64_t seed = MatchSeed();
    std::fprintf(stderr, "bench-BattleBenchmark: seed %llu\n", static_cast<unsigned long long>(seed));
    std::optional<Game> game;
    try {
        game.emplace(dataDir, seed);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "bench-BattleBenchmark: %s\n", error.what());
        return 1;
    }
    if (ProfiledFrames() > 0)
        game->SkipDrawing();
    auto fail = [&](const std::string& why) {
        std::fprintf(stderr, "bench-BattleBenchmark: %s\n", why.c_str());
        game.reset();
        std::error_code ignored;
        fs::remove_all(dataDir, ignored);
        return 1;
    };

    if (std::string error = EnterLobby(*game); !error.empty())
        return fail(error);
    if (std::string error = GrowAccount(); !error.empty())
        return fail(error);
    if (std::string error = StartLateWave(*game); !error.empty())
        return fail(error);

    // The field fills: the boosted wave spawns, the heroes fire and the partner goes on playing.
    // Counting the field walks every node, so while it fills it is counted twice a second, not every frame.
    Field field;
    const bool filled = game->RunUntil(
        [&] {
            const int64_t frame = Engine::Time::FrameCount();
            KeepFieldBusy(frame);
            if (frame % FillCheckFrames != 0)
                return false;
            field = Field::Now();
            return field.Full();
        },
        FillSeconds);
    if (!filled)
        return fail("the field did not fill: " + field.Text());
    if (std::string covered = BattleCovered(); !covered.empty())
        return fail(covered);

    // Measured frames are those whose field still holds the counts; the others are made but not counted.
    std::vector<double> cpu, threadCpu;
    uint32_t drawCalls = 0;
    Field least = field, leastTried = field;
    // How far the stuns reached the measured frames' enemies, and how many hits' and stuns' reports waited in the frame
    // batch (see the head comment).
    int64_t measuredLive = 0, measuredStunned = 0, measuredOwnLive = 0, measuredOwnStunned = 0;
    size_t mostWaiting = 0;
    const auto batch = SceneServiceLocator::Instance()->Get<FrameBatchService>();
    std::optional<SpikeTrace> trace;
    if (const size_t wanted = SpikeTrace::Wanted())
        trace.emplace(wanted);
    const int measuredFrames = ProfiledFrames() > 0 ? ProfiledFrames() : MeasuredFrames;
    int tried = 0;
    for (int frame = 0; int(cpu.size()) < measuredFrames; tried = ++frame) {
        if (frame >= TriedFrames)
            return fail("the field did not hold: " + std::to_string(cpu.size()) + " of " + std::to_string(frame)
                + " frames had it, last " + Field::Now().Text());
        KeepFieldBusy(Engine::Time::FrameCount());
        game->Wait();
        const int tickBefore = TickNumber();
        Instrument(true);
        const auto start = Clock::now();
        const double threadStart = ThreadCpuMs();
        if (trace)
            trace->BeginFrame();
        Engine::FrameLoop::Step();
        if (trace)
            trace->Mark(SpikeTrace::PendingDestruction);
        game->GetWindow().Refresh();
        if (trace)
            trace->Mark(SpikeTrace::WindowRefresh);
        game->GetRenderer().Prepare();
        if (trace) {
            trace->Mark(SpikeTrace::RendererPrepare);
            trace->EndSpan();
        }
        const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        const double threadMs = ThreadCpuMs() - threadStart;
        Instrument(false);
        game->Show();
        const Field now = Field::Now();
        if (std::string covered = BattleCovered(); !covered.empty())
            return fail(covered + " in frame " + std::to_string(frame) + " of the measure");
        DumpFrameProfile(frame, TickNumber() - tickBefore, now.Full());
        leastTried = leastTried.Least(now);
        if (!now.Full())
            continue;
        cpu.push_back(ms);
        threadCpu.push_back(threadMs);
        if (trace)
            trace->EndFrame(ms, threadMs, int64_t(cpu.size()), now);
        drawCalls = std::max(drawCalls, game->GetRenderer().LastFrame().drawCalls);
        least = least.Least(now);
        measuredLive += now.live;
        measuredStunned += now.stunned;
        measuredOwnLive += now.ownLive;
        measuredOwnStunned += now.ownStunned;
        if (batch)
            mostWaiting = std::max(mostWaiting, batch->PendingEntries());
    }
    const double rss = PeakResidentMegabytes();
    if (trace) {
        trace->Print();
        trace->WriteCsv();
        trace.reset();
    }
    std::fprintf(stderr,
        "bench-BattleBenchmark: measured %zu frames of %d, least on the field: %s; in any of the %d: %s\n", cpu.size(),
        tried, least.Text().c_str(), tried, leastTried.Text().c_str());
    const auto share
        = [](int64_t part, int64_t whole) { return 100.0 * double(part) / double(std::max<int64_t>(1, whole)); };
    const auto perFrame = [&](int64_t count) { return double(count) / double(std::max<size_t>(1, cpu.size())); };
    std::fprintf(stderr,
        "bench-BattleBenchmark: %.0f %% of the measured frames' enemies stood stunned; at most %zu reports of hits and "
        "stuns waited in the frame batch\n",
        share(measuredStunned, measuredLive), mostWaiting);
    std::fprintf(stderr,
        "bench-BattleBenchmark: the player's lane held %.1f of the enemies a frame, %.0f %% of them stunned; the "
        "partner's %.1f, %.0f %% stunned\n",
        perFrame(measuredOwnLive), share(measuredOwnStunned, measuredOwnLive), perFrame(measuredLive - measuredOwnLive),
        share(measuredStunned - measuredOwnStunned, measuredLive - measuredOwnLive));
    game.reset();
    std::error_code ignored;
    fs::remove_all(dataDir, ignored);

    // Each list sorted, its percentile: the share of frames at or below the figure.
    auto summarise = [](std::vector<double>& frames, const char* what) {
        std::sort(frames.begin(), frames.end());
        auto percentile
            = [&](double share) { return frames[std::min(frames.size() - 1, size_t(double(frames.size()) * share))]; };
        double sum = 0;
        for (const double ms : frames)
            sum += ms;
        std::fprintf(stderr,
            "bench-BattleBenchmark: %s ms: least %.3f, median %.3f, mean %.3f, p90 %.3f, p99 %.3f, most %.3f\n", what,
            frames.front(), percentile(0.5), sum / double(frames.size()), percentile(0.9), percentile(0.99),
            frames.back());
        return percentile(0.99);
    };
    const double p99 = summarise(cpu, "frame cpu");
    summarise(threadCpu, "main thread's own cpu");
    if (wanted.empty() || wanted == "battle_cpu_p99_ms")
        std::printf("battle_cpu_p99_ms %.3f\n", p99);
    if (wanted.empty() || wanted == "battle_draw_calls")
        std::printf("battle_draw_calls %u\n", drawCalls);
    if (wanted.empty() || wanted == "battle_rss_mb")
        std::printf("battle_rss_mb %.0f\n", rss);
    return 0;
}
