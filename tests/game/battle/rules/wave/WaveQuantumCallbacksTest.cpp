/*
 * Feeds hand-made simulation events to a WaveQuantumCallbacks component and checks what it
 * republishes on the wave channel, and also checks the wave, map and pentagram settings it writes
 * into a RuntimeConfig. The fixture registers the shipped tables and the event hub before it
 * creates the component, and a listener on that hub records what arrives. Tests then read the
 * listener's vectors next to the component's own state flags. The figures expected of the
 * configuration come from the shipped tables and the default map, so editing that data can fail a
 * test with no code changed.
 */
#include "game/battle/rules/wave/WaveQuantumCallbacks.h"

#include "SourceDir.h"
#include "engine/base/BaseFixture.h"
#include "engine/scene/Node.h"
#include "engine/scene/SceneFixture.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Template.h"
#include "game/battle/rules/QuantumViewFrame.h"
#include "game/battle/rules/map/MapController.h"
#include "game/battle/rules/map/MapTesting.h"
#include "game/core/GameEventHub.h"
#include "game/core/channels/EnemyEventChannel.h"
#include "game/core/channels/WaveEventChannel.h"
#include "game/core/events/EventChannelManager.h"
#include "game/core/events/EventHub.h"
#include "game/core/patterns/GlobalServiceLocator.h"
#include "game/core/patterns/SceneServiceLocator.h"
#include "game/core/util/DeterministicFP.h"
#include "game/tables/ShippedTables.h"
#include "game/tables/SpecDataManager.h"
#include "game/tables/SpecDataService.h"
#include "lockstep/EventDispatcher.h"
#include "simulation/events/SimulationEvents.h"
#include "simulation/state/RuntimeConfig.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <vector>

namespace Morvane::Template {
namespace {

// Keeps what it receives in arrival order, so a test can check sequence and repeats, and an empty
// vector shows that nothing was published.
class WaveListener final : public Engine::Component {
public:
    void Countdown(int32_t seconds) { countdowns.push_back(seconds); }
    void Timer(float remaining, float total) { timers.emplace_back(remaining, total); }
    // Only the middle argument is kept: the event { 2, 1, 40, 30 } is recorded as wave 1.
    void Start(int32_t, int32_t wave, int32_t) { waves.push_back(wave); }
    void Clear(bool isClear) { clears.push_back(isClear); }
    std::vector<int32_t> countdowns;
    std::vector<std::pair<float, float>> timers;
    std::vector<int32_t> waves;
    std::vector<bool> clears;
};

class WaveQuantumCallbacksTest : public Engine::Testing::SceneFixture {
protected:
    void SetUp() override
    {
        BaseFixture::SetUp();
        const std::filesystem::path content = MorvaneSourceDir() / "content";
        tables = Testing::RegisterShippedTables();
        Engine::TemplateLibrary::SetRoot(content / "templates");

        auto& scene = Engine::SceneManager::ActiveScene();
        hub = Testing::AddGameEventHub();
        listener = scene.CreateRoot("listener")->AddComponent<WaveListener>();
        auto waves = hub->GetEvent<WaveEventChannel>();
        // The listener subscribes before the component under test exists, so even something
        // published during its creation would be recorded.
        waves->OnCountdownUpdated.Subscribe(listener.Get(), &WaveListener::Countdown);
        waves->OnWaveTimerUpdated.Subscribe(listener.Get(), &WaveListener::Timer);
        waves->OnWaveStart.Subscribe(listener.Get(), &WaveListener::Start);
        waves->OnStageClear.Subscribe(listener.Get(), &WaveListener::Clear);
        callbacks = scene.CreateRoot("waves")->AddComponent<WaveQuantumCallbacks>();
    }
    void TearDown() override
    {
        // Instance() can be null, hence the check; in these tests only the configuration one calls
        // Initialize itself.
        if (SceneServiceLocator* locator = SceneServiceLocator::Instance())
            locator->Clear();
        // The global locator outlives the fixture, so a service left registered here would carry
        // over into the next test.
        GlobalServiceLocator::Instance().Unregister<ISpecDataService>();
        SceneFixture::TearDown();
    }
    // The static type T selects the event id, and the event is passed by address. The tests assert
    // straight after each call, so they rely on handlers running inside Dispatch.
    template <typename T> static void Raise(const T& event) { QuantumViewFrame::Events().Dispatch(T::EventId, &event); }

    // Holds the table service for the whole test; members are destroyed after TearDown, so the
    // service is unregistered while it still exists.
    Engine::Owned<SpecDataService> tables;
    Engine::Ref<EventHub> hub;
    Engine::Ref<WaveListener> listener;
    Engine::Ref<WaveQuantumCallbacks> callbacks;
};

TEST_F(WaveQuantumCallbacksTest, TheConfigurationCarriesTheStageWavesAndTheMap)
{
    // The map of the match, as the scene registers it.
    const auto map = Testing::AdoptDefaultMap();
    // The map must be registered before BuildWaveConfig, which takes no map argument yet fills the
    // path and spawn fields checked below.
    SceneServiceLocator::Initialize();
    SceneServiceLocator::Instance()->Register<IMapService>(map);

    RuntimeConfig config;
    callbacks->BuildWaveConfig(config);
    // Without an in-battle difficulty the Normal stage is played.
    EXPECT_EQ(config.WaveStage, 2);
    // Sizes are asserted rather than expected, because the indexing below would read out of bounds
    // on a shorter vector.
    ASSERT_EQ(config.WaveMaxWave, 80);
    ASSERT_EQ(config.WaveTimes.size(), 80u);
    ASSERT_EQ(config.WaveSpawnConfigs.size(), 80u);
    // The vectors start at index 0 while waves start at 1: index 0 is wave 1, and index 9, the
    // boss entry, is wave 10.
    EXPECT_EQ(config.WaveTimes[0], Fixed::FromInt(30));
    EXPECT_EQ(config.WaveSpawnConfigs[0].Wave, 1);
    EXPECT_TRUE(config.WaveSpawnConfigs[9].IsBoss);
    EXPECT_FALSE(config.WaveSpawnConfigs[8].IsBoss);
    // Table floats are truncated, not rounded: the speed 1.41 is raw 92405 (92405.76 truncated).
    EXPECT_EQ(config.WaveSpawnConfigs[0].MoveSpeed.Raw, 92405);
    EXPECT_EQ(config.BossKillRemainingTime, Fixed::FromInt(5));
    EXPECT_EQ(config.MaxLife, 10);
    EXPECT_GT(config.StartCoin, 0);
    EXPECT_FALSE(config.EnemySkillConfigs.empty());
    EXPECT_FALSE(config.IsPentagramActive);

    // Slot 0 defends area 0 at the bottom against path B, whose spawn is the bottom one.
    ASSERT_EQ(config.PathAreaB.size(), 4u);
    // The two sides mirror each other about y = 4.3: the spawn heights 0.2 and 8.4 add up to 8.6,
    // as do the captain heights 1.64 and 6.96.
    EXPECT_EQ(config.SpawnPointAreaB, DeterministicFP::FromVector2(-5.8f, 0.2f));
    EXPECT_EQ(config.SpawnPointAreaA, DeterministicFP::FromVector2(-5.8f, 8.4f));
    EXPECT_EQ(config.CaptainSpawnPlayer0, DeterministicFP::FromVector2(-0.865f, 1.64f));
    EXPECT_EQ(config.CaptainSpawnPlayer1, DeterministicFP::FromVector2(-0.865f, 6.96f));
    EXPECT_EQ(config.CaptainCommanderIdx, 10000);
}

TEST_F(WaveQuantumCallbacksTest, TheOpeningCountdownShowsWholeSecondsRoundedUpThenStartsTheTimer)
{
    // A wave start opens only the countdown; the wave itself counts as active once a countdown
    // event reaches 0.
    Raise(EventWaveStarted { 2, 1, 40, Fixed::FromInt(30) });
    EXPECT_EQ(listener->waves, std::vector<int32_t> { 1 });
    EXPECT_TRUE(callbacks->IsCountdownActive());
    EXPECT_FALSE(callbacks->IsWaveActive());
    // Seven events give six values: 4.2 becomes 5, 4.0 stays 4, 3.5 rounds up to 4 again and is
    // not repeated, then 2.9, 1.01, 0.5 and 0 give 3, 2, 1 and 0.
    for (const char* remaining : { "4.2", "4.0", "3.5", "2.9", "1.01", "0.5", "0" })
        Raise(EventWaveCountdownEvent { 1, Fixed::FromDecimal(remaining) });
    EXPECT_EQ(listener->countdowns, (std::vector<int32_t> { 5, 4, 3, 2, 1, 0 }));
    EXPECT_FALSE(callbacks->IsCountdownActive());
    EXPECT_TRUE(callbacks->IsWaveActive());
}

TEST_F(WaveQuantumCallbacksTest, NothingIsRepublishedAfterTheStageWasCleared)
{
    Raise(EventStageClearEvent { 2, Bool32(true) });
    EXPECT_EQ(listener->clears, std::vector<bool> { true });
    EXPECT_TRUE(callbacks->IsGameOver());
    // Both a second clear, with the opposite flag, and a later wave start must be dropped, so the
    // listener still holds the single first result.
    Raise(EventStageClearEvent { 2, Bool32(false) });
    Raise(EventWaveStarted { 2, 3, 40, Fixed::FromInt(30) });
    EXPECT_EQ(listener->clears, std::vector<bool> { true });
    EXPECT_TRUE(listener->waves.empty());
}

TEST_F(WaveQuantumCallbacksTest, LosingTheLivesEndsTheWaveHandlingToo)
{
    // The loss arrives over the hub's enemy channel and not as a simulation event, so the
    // component has to listen to both sources.
    hub->GetEvent<EnemyEventChannel>()->LifeDepleted();
    Raise(EventWaveStarted { 2, 2, 40, Fixed::FromInt(30) });
    EXPECT_TRUE(listener->waves.empty());
}

TEST_F(WaveQuantumCallbacksTest, OnlyAHardMatchWithBossWavesPlaysThePentagram)
{
    // The settings come from an inline template. The regeneration list is out of order on purpose
    // of coverage: it has a gap at 1, a negative count and a duplicate 2.
    Engine::TemplateLibrary::Add("test/Pentagram", "test/Pentagram.xml",
        R"(<WaveQuantumCallbacks pentagramBossSetting='{"_bossWaves": [20, 40]}'
             pentagramRegenSetting='{"_regenCoefficients": [{"ShamanCount": 0, "Coefficient": 0.5},
               {"ShamanCount": 2, "Coefficient": 1.5}, {"ShamanCount": -1, "Coefficient": 9},
               {"ShamanCount": 2, "Coefficient": 2.0}]}'/>)");
    auto built = Engine::TemplateLibrary::Instantiate("test/Pentagram", nullptr);
    ASSERT_TRUE(built.errors.empty());
    const auto pentagram = built.root->GetComponent<WaveQuantumCallbacks>();

    RuntimeConfig normal;
    pentagram->FillPentagram(normal, EDifficultyLevel::Normal);
    EXPECT_FALSE(normal.IsPentagramActive);
    RuntimeConfig hard;
    pentagram->FillPentagram(hard, EDifficultyLevel::Hard);
    ASSERT_TRUE(hard.IsPentagramActive);
    // Of the four coefficient entries, the one with count -1 leaves no trace: the result has three
    // slots, 0.5 (raw 32768 of 65536), 0 and 2.
    EXPECT_EQ(hard.PentagramBossWaves, (std::vector<int32_t> { 20, 40 }));
    // One entry a shaman count up to the largest; a count without a coefficient stays 0 and the later one wins.
    EXPECT_EQ(
        hard.PentagramRegenCoefficients, (std::vector<Fixed> { Fixed::FromRaw(32768), Fixed(), Fixed::FromInt(2) }));

    // Without boss waves there is no challenge, whatever the difficulty.
    RuntimeConfig none;
    // The fixture's component was added without a template, so no boss waves were given to it.
    callbacks->FillPentagram(none, EDifficultyLevel::Hard);
    EXPECT_FALSE(none.IsPentagramActive);
}

} // namespace
} // namespace Morvane::Template
