/*
 * Checks how simulation events about idle waves become calls on the wave channel. A test raises an
 * event by hand on the shared dispatcher, the component under test translates it, and a listener
 * subscribed to the channel records what arrives. Boss clears need more than one event: the
 * started wave is matched with its table row, and a dead enemy counts only if that row is a boss
 * row that lists it.
 */
#include "game/battle/rules/wave/IdleWaveQuantumCallbacks.h"

#include "engine/base/BaseFixture.h"
#include "engine/scene/Node.h"
#include "engine/scene/SceneFixture.h"
#include "engine/scene/SceneManager.h"
#include "game/battle/rules/QuantumViewFrame.h"
#include "game/battle/rules/match/IdleMatchSession.h"
#include "game/core/GameEventHub.h"
#include "game/core/channels/WaveEventChannel.h"
#include "game/core/events/EventHub.h"
#include "game/core/patterns/GlobalServiceLocator.h"
#include "game/tables/ShippedTables.h"
#include "game/tables/SpecDataManager.h"
#include "game/tables/SpecDataService.h"
#include "game/tables/idle/SpecData_IdleWaveSpawn.h"
#include "lockstep/EventDispatcher.h"
#include "simulation/events/SimulationEvents.h"
#include "simulation/state/RuntimeConfig.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace Morvane::Template {
namespace {

// Keeps the calls as text in one list, so the order between different events can be checked and
// not just their number. Boss clears are counted apart and stay out of that list.
class IdleWaveListener final : public Engine::Component {
public:
    void Infinite() { heard.push_back("infinite"); }
    void Challenge(int32_t wave) { heard.push_back("challenge " + std::to_string(wave)); }
    void BossWait(int32_t wave) { heard.push_back("boss wait " + std::to_string(wave)); }
    void Cleared(int32_t wave, bool isFinal) { heard.push_back("clear " + std::to_string(wave) + (isFinal ? " final" : "")); }
    void TimeOver(int32_t wave, bool isBoss) { heard.push_back("time over " + std::to_string(wave) + (isBoss ? " boss" : "")); }
    void BossClear() { ++bossClears; }
    std::vector<std::string> heard;
    int bossClears = 0;
};

/// The idle wave presentation over the shipped tables, with the simulation's events raised by hand.
class IdleWaveQuantumCallbacksTest : public Engine::Testing::SceneFixture {
protected:
    void SetUp() override
    {
        BaseFixture::SetUp();
        // The tables, the event hub and the listener's subscriptions are in place before the
        // component under test is added.
        tables = Testing::RegisterShippedTables();
        auto& scene = Engine::SceneManager::ActiveScene();
        const auto hub = Testing::AddGameEventHub();
        listener = scene.CreateRoot("listener")->AddComponent<IdleWaveListener>();
        const auto waves = hub->GetEvent<WaveEventChannel>();
        waves->OnInfiniteWaveEntered.Subscribe(listener.Get(), &IdleWaveListener::Infinite);
        waves->OnIdleChallengeStarted.Subscribe(listener.Get(), &IdleWaveListener::Challenge);
        waves->OnIdleBossWaiting.Subscribe(listener.Get(), &IdleWaveListener::BossWait);
        waves->OnIdleWaveCleared.Subscribe(listener.Get(), &IdleWaveListener::Cleared);
        waves->OnIdleWaveTimeOver.Subscribe(listener.Get(), &IdleWaveListener::TimeOver);
        waves->OnBossClear.Subscribe(listener.Get(), &IdleWaveListener::BossClear);
        callbacks = scene.CreateRoot("waves")->AddComponent<IdleWaveQuantumCallbacks>();
    }
    void TearDown() override
    {
        // The locator is global while tables ends with the fixture, so the entry is removed first.
        GlobalServiceLocator::Instance().Unregister<ISpecDataService>();
        SceneFixture::TearDown();
    }
    // Dispatch gets the address of the caller's temporary, which lives only until the statement
    // ends, so a handler must copy what it wants to keep. The tests read the outcome straight
    // after the call, without a tick.
    template <typename T> static void Raise(const T& event) { QuantumViewFrame::Events().Dispatch(T::EventId, &event); }

    Engine::Owned<SpecDataService> tables;
    Engine::Ref<IdleWaveListener> listener;
    Engine::Ref<IdleWaveQuantumCallbacks> callbacks;
};

TEST_F(IdleWaveQuantumCallbacksTest, TheSimulationsIdleEventsReachTheWaveChannel)
{
    Raise(EventIdleChallengeStarted { 12, Bool32(false) });
    Raise(EventIdleBossWaiting { 20 });
    Raise(EventIdleWaveCleared { 20, Bool32(true) });
    Raise(EventIdleWaveTimeOver { 20, Bool32(true) });
    Raise(EventIdleWaveTimeOver { 21, Bool32(false) });
    // The endless phase is announced before its challenge.
    Raise(EventIdleChallengeStarted { 99, Bool32(true) });
    // Six events give seven entries, as the endless challenge adds one before its own.
    EXPECT_EQ(listener->heard, (std::vector<std::string> { "challenge 12", "boss wait 20", "clear 20 final",
                                   "time over 20 boss", "time over 21", "infinite", "challenge 99" }));
    callbacks->GetNode().SetActive(false);
    Raise(EventIdleBossWaiting { 30 });
    EXPECT_EQ(listener->heard.size(), 7u) << "a disabled presentation hears nothing";
}

TEST_F(IdleWaveQuantumCallbacksTest, ABossWaveIsKnownByItsRowAndItsBossByTheWholeEnemyList)
{
    ApplyTableJson(*tables->GetSpecData<SpecData_IdleWaveSpawn>(), R"([
        {"Idx": 1, "Wave": 1, "EnemyHp": 100, "SpawnTerm": 1, "SpawnCount": 3, "EnemyIndex": [301001], "EnemyType": "Normal"},
        {"Idx": 2, "Wave": 2, "EnemyHp": 900, "SpawnTerm": 1, "SpawnCount": 1, "EnemyIndex": [302001, 302002],
         "EnemyType": "Boss", "RandomSpawn": true}])");
    RuntimeConfig config;
    // Called after the rows are written, so that it builds from these two waves.
    callbacks->BuildWaveConfig(config);
    IdleMatchSession::SetActive(); // a solo match: one dead boss clears the wave
    Raise(EventWaveStarted { 0, 1, 2, Fixed::FromInt(40) });
    Raise(EventEnemyDiedEvent { {}, 301001, 0, 0, 0 });
    EXPECT_EQ(listener->bossClears, 0) << "wave 1 has no boss";
    Raise(EventWaveStarted { 0, 2, 2, Fixed::FromInt(60) });
    // The same enemy as before, now during the boss wave: a boss row alone is not enough, the
    // enemy must be listed in it.
    Raise(EventEnemyDiedEvent { {}, 301001, 0, 0, 0 });
    EXPECT_EQ(listener->bossClears, 0) << "not the boss of wave 2";
    // 302002 is second in EnemyIndex, so a comparison with the first entry alone would miss this
    // boss.
    Raise(EventEnemyDiedEvent { {}, 302002, 0, 0, 0 });
    EXPECT_EQ(listener->bossClears, 1) << "found only in the random pool";
    // The solo match state is static and TearDown does not clear it. The checks above use EXPECT,
    // so a failed one still lets the test reach this line.
    IdleMatchSession::Clear();
}

} // namespace
} // namespace Morvane::Template
