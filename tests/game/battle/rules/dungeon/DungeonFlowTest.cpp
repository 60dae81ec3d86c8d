/*
 * Tests how a dungeon match is set up, run and ended, together with the small calculations around
 * it. The fixture registers tables, an event hub and a listener, and puts the static match state
 * into gameplay; a director then picks its flow in Initialize and runs it in BeginFlow. Tests
 * raise events on the hub's channels and read the flow, the result handler or the listener's
 * records. The summoning tests start a local session instead, let some frames pass and read the
 * heroes from the verified frame. Static services and match state are shared between tests, so
 * they have to be taken back after each one.
 */
#include "SourceDir.h"
#include "engine/base/BaseFixture.h"
#include "engine/base/Time.h"
#include "engine/scene/Node.h"
#include "engine/scene/SceneFixture.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Template.h"
#include "game/battle/rules/QuantumViewFrame.h"
#include "game/battle/rules/RulesTesting.h"
#include "game/battle/rules/dungeon/DungeonBackgroundController.h"
#include "game/battle/rules/dungeon/DungeonDirector.h"
#include "game/battle/rules/dungeon/DungeonHeroAutoSummoner.h"
#include "game/battle/rules/dungeon/DungeonRetakeWaveQuantumCallbacks.h"
#include "game/battle/rules/dungeon/ExplicitCellSequenceBuilder.h"
#include "game/battle/rules/dungeon/MageTowerRetakeFlow.h"
#include "game/battle/rules/dungeon/PvpModeFlow.h"
#include "game/battle/rules/flow/DungeonRetakeGameResultHandler.h"
#include "game/battle/rules/map/MapCell.h"
#include "game/battle/rules/map/MapController.h"
#include "game/battle/rules/map/MapTesting.h"
#include "game/battle/rules/match/DungeonMatchSession.h"
#include "game/battle/rules/match/SessionCombatBuff.h"
#include "game/battle/rules/session/MatchPhaseTracker.h"
#include "game/battle/rules/session/QuantumSessionService.h"
#include "game/battle/rules/stats/StatCalculator.h"
#include "game/core/GameEventHub.h"
#include "game/core/channels/EnemyEventChannel.h"
#include "game/core/channels/PopupEventChannel.h"
#include "game/core/channels/VibeEventChannel.h"
#include "game/core/channels/WaveEventChannel.h"
#include "game/core/events/EventHub.h"
#include "game/core/patterns/GlobalServiceLocator.h"
#include "game/core/patterns/SceneServiceLocator.h"
#include "game/player/hero/UserHeroModel.h"
#include "game/tables/ShippedTables.h"
#include "game/tables/SpecDataManager.h"
#include "game/tables/SpecDataService.h"
#include "game/tables/hero/SpecData_HeroDef.h"
#include "simulation/events/SimulationEvents.h"
#include "simulation/state/HeroComponent.h"
#include "simulation/state/RuntimeConfig.h"

#include <algorithm>
#include <filesystem>
#include <gtest/gtest.h>
#include <vector>

namespace Morvane::Template {
namespace {

// Stands in for the popup and vibration receivers. It notes the request and ignores the callback,
// so no popup is ever created. Shakes are stamped with scaled time, the clock that the timing test
// measures by.
class FlowListener final : public Engine::Component {
public:
    void Open(EPopupType type, const Callback<void(Engine::Ref<PopupBase>)>&) { popups.push_back(type); }
    void Shake(float strength) { shakes.emplace_back(Engine::Time::ScaledTime(), strength); }
    std::vector<EPopupType> popups;
    std::vector<std::pair<double, float>> shakes;
};

class DungeonFlowTest : public Engine::Testing::SceneFixture {
protected:
    void SetUp() override
    {
        BaseFixture::SetUp();
        tables = Testing::RegisterShippedTables();
        hub = Testing::AddGameEventHub();
        auto& scene = Engine::SceneManager::ActiveScene();
        listener = scene.CreateRoot("listener")->AddComponent<FlowListener>();
        hub->GetEvent<PopupEventChannel>()->OnPopupOpen.Subscribe(listener.Get(), &FlowListener::Open);
        hub->GetEvent<VibeEventChannel>()->OnImpactShakeScaled.Subscribe(listener.Get(), &FlowListener::Shake);
        // Phase and active dungeon are static; TearDown resets both so that the next test does not
        // start in the middle of a match.
        MatchPhaseTracker::SetPhase(EMatchPhase::Gameplay);
        DungeonMatchSession::SetActive(0);
    }
    // The stat calculator is registered by one test and is a local object of it, so by now it is
    // destroyed and its entry must leave the locator. Unregistering here covers an early exit from
    // that test as well.
    void TearDown() override
    {
        DungeonMatchSession::Clear();
        MatchPhaseTracker::Reset();
        GlobalServiceLocator::Instance().Unregister<StatCalculator>();
        GlobalServiceLocator::Instance().Unregister<ISpecDataService>();
        SceneFixture::TearDown();
    }
    /// The retake scene's director, result handler and flow, as its template carries them.
    Engine::Ref<DungeonDirector> RetakeScene(int shakes = 1)
    {
        // The three components sit on one node, and both "#retake" references point back to that
        // node, where the director finds its handler and its flow. The shake count is written into
        // the template because the director reads it as an attribute.
        Engine::TemplateLibrary::Add("test/Retake", "test/Retake.xml",
            "<Node id=\"retake\" with=\"DungeonRetakeGameResultHandler MageTowerRetakeFlow DungeonDirector\" "
            "gameResultHandler=\"#retake\" flow=\"#retake\" startVibeCount=\""
                + std::to_string(shakes) + "\"/>");
        Engine::TemplateInstance instance = Engine::TemplateLibrary::Instantiate("test/Retake", nullptr);
        EXPECT_TRUE(instance.errors.empty());
        const Engine::Ref<Engine::Node> node = instance.root;
        // The instance starts out detached; adding it as a root puts its components into the
        // active scene. The tests then reach the handler and the flow through the two fixture
        // members, which are empty until this method has run.
        Engine::SceneManager::ActiveScene().AddRoot(*instance.detached);
        handler = node->GetComponent<DungeonRetakeGameResultHandler>();
        flow = node->GetComponent<MageTowerRetakeFlow>();
        return node->GetComponent<DungeonDirector>();
    }
    // Just the type is set, since that is what the choice of the flow is tested on; the other
    // fields keep their defaults.
    static DungeonData Row(EDungeonType type)
    {
        DungeonData row;
        row.DungeonType = type;
        return row;
    }

    Engine::Owned<SpecDataService> tables;
    Engine::Ref<EventHub> hub;
    Engine::Ref<FlowListener> listener;
    Engine::Ref<DungeonRetakeGameResultHandler> handler;
    Engine::Ref<MageTowerRetakeFlow> flow;
};

TEST_F(DungeonFlowTest, TheRetakeEndsOnceAtTheFirstClearAndShowsItsResult)
{
    const auto director = RetakeScene();
    auto init = director->Initialize(Row(EDungeonType::MageTowerRetake));
    ASSERT_EQ(director->CurrentFlow().TryGet(), flow.TryGet());
    // The match has no stat calculator: nothing can be summoned, but the flow still ends the match.
    EXPECT_THROW(director->BeginFlow(), std::invalid_argument);
    // The clear ends the match. The loss of life comes after the end and must neither change the
    // result nor open a second popup.
    hub->GetEvent<WaveEventChannel>()->StageClear(true);
    hub->GetEvent<EnemyEventChannel>()->LifeDepleted();
    EXPECT_TRUE(flow->IsEnded());
    EXPECT_TRUE(GameResultHandler::IsEnded());
    // 120 frames of 1/30 s are four seconds, enough for the result popup to appear and for an
    // unwanted second one to show up in the list.
    Ticks(120, 1.0 / 30);
    EXPECT_EQ(listener->popups, std::vector<EPopupType> { EPopupType::Popup_InGameDungeonResult_Retake });
}

// The template carries a retake flow but the row asks for PvP, so Initialize leaves the director
// without a flow. BeginFlow then returns quietly, although no stat calculator is registered,
// whereas the retake flow throws in that state. With nothing listening for the flow, the stage
// clear does not end the match.
TEST_F(DungeonFlowTest, AFlowOfAnotherTypeIsNotRunAndTheMatchEndsOnlyByItsHandler)
{
    const auto director = RetakeScene();
    auto init = director->Initialize(Row(EDungeonType::PvP));
    EXPECT_FALSE(director->CurrentFlow());
    director->BeginFlow();
    hub->GetEvent<WaveEventChannel>()->StageClear(true);
    EXPECT_FALSE(flow->IsEnded());
    EXPECT_FALSE(GameResultHandler::IsEnded());
}

TEST_F(DungeonFlowTest, TheStartShakesComeAfterTheDelayAndApartByTheInterval)
{
    // BeginFlow throws without a registered calculator, so the shakes could not be tested without
    // this one.
    const auto calculator = Engine::New<StatCalculator>();
    GlobalServiceLocator::Instance().Register<StatCalculator>(calculator.Get());
    const auto director = RetakeScene(3);
    auto init = director->Initialize(Row(EDungeonType::MageTowerRetake));
    const double begun = Engine::Time::ScaledTime();
    director->BeginFlow();
    // Three seconds of frames. A fourth shake would be due at about 2.9 s, so the count of three
    // also proves that the director stops in time.
    Ticks(300, 0.01);
    ASSERT_EQ(listener->shakes.size(), 3u);
    // The first shake comes after 2.0 s and the others 0.3 s apart. Lateness adds up: by the third
    // shake three waits may each have run one 10 ms frame over, 30 ms in total, which the
    // tolerance of 0.035 s covers.
    const double expected[] = { 2.0, 2.3, 2.6 };
    for (size_t i = 0; i < 3; ++i) {
        // Each wait ends on the first frame past its time, a frame of 10 ms here.
        EXPECT_NEAR(listener->shakes[i].first - begun, expected[i], 0.035);
        EXPECT_FLOAT_EQ(listener->shakes[i].second, 2.5f);
    }
}

TEST_F(DungeonFlowTest, OnlyFirstPlaceWinsAPvpMatchAndAnUnreadableRankLoses)
{
    // Without a verified frame the local lane's rank cannot be read.
    const auto node = Engine::SceneManager::ActiveScene().CreateRoot("pvp");
    const auto pvp = node->AddComponent<PvpModeFlow>();
    EXPECT_EQ(PvpModeFlow::LocalLaneRank(), 0);
    std::vector<bool> ends;
    // A component declared inside the test, because the flow's end event is subscribed with an
    // object and a method. It writes through a pointer into the test's own vector, which has to be
    // set before the first event.
    struct Recorder final : Engine::Component {
        void Ended(bool isClear) { ended->push_back(isClear); }
        std::vector<bool>* ended = nullptr;
    };
    const auto recorder = node->AddComponent<Recorder>();
    recorder->ended = &ends;
    auto init = pvp->Initialize(Row(EDungeonType::PvP));
    pvp->OnFlowEnded().Subscribe(recorder.Get(), &Recorder::Ended);
    // The match end is reported twice and the flow ends once. The rank reads 0 when there is no
    // frame; that is not first place, so the single result is a loss.
    pvp->HandleMatchEnd({ 0 });
    pvp->HandleMatchEnd({ 0 });
    EXPECT_EQ(ends, std::vector<bool> { false });
}

// The wave setup writes the complete battle into the given config: one wave, one boss that does
// not move, one life and no money.
TEST_F(DungeonFlowTest, TheRetakeIsOneWaveAgainstAStandingBossWithOneLife)
{
    const auto callbacks
        = Engine::SceneManager::ActiveScene().CreateRoot("waves")->AddComponent<DungeonRetakeWaveQuantumCallbacks>();
    RuntimeConfig config;
    // A value that BuildWaveConfig has to overwrite. With the default left in place, the later
    // check for 0 coins could pass without the method doing anything.
    config.StartCoin = 99;
    callbacks->BuildWaveConfig(config);
    // A player without a record plays stage 1.
    EXPECT_EQ(config.WaveStage, 1);
    EXPECT_EQ(config.WaveMaxWave, 1);
    EXPECT_EQ(config.WaveTimes, std::vector<Fixed> { Fixed::FromInt(60) });
    ASSERT_EQ(config.WaveSpawnConfigs.size(), 1u);
    const EnemySpawnConfig& boss = config.WaveSpawnConfigs[0];
    EXPECT_EQ(boss.Wave, 1);
    EXPECT_EQ(boss.EnemyIndex, 302001);
    EXPECT_EQ(boss.EnemyHp, Fixed::FromInt(20000));
    EXPECT_TRUE(boss.IsBoss);
    EXPECT_EQ(boss.MoveSpeed, Fixed());
    EXPECT_EQ(boss.Damage, 1);
    EXPECT_EQ(boss.SpawnTerm, Fixed::FromInt(1));
    EXPECT_EQ(boss.EnemyGold, 0);
    EXPECT_EQ(config.MaxLife, 1);
    EXPECT_EQ(config.StartCoin, 0);
    EXPECT_EQ(config.BossKillRemainingTime, Fixed());
    // The acceleration is not a field of the config; it is read from the static session buff.
    EXPECT_FLOAT_EQ(SessionCombatBuff::SkillAccelMultiplier(), 2.0f);
}

// A hero has to be a base form and bought to be summoned. Of the four prepared here, the
// transformed 20201 and the merely unlocked 20400 drop out, which leaves 20100 and 20300.
TEST_F(DungeonFlowTest, EveryOwnedBaseHeroIsSummonedFreeAndOnlyThose)
{
    const auto calculator = Engine::New<StatCalculator>();
    const auto heroes = Engine::New<UserHeroModel>(Engine::Ref<ISaveService> {});
    heroes->PurchaseHero(20100);
    heroes->PurchaseHero(20201); // a transformed form: never summoned by itself
    heroes->PurchaseHero(20300);
    heroes->UnlockHero(20400); // unlocked but not bought
    const auto summoner = Engine::New<DungeonHeroAutoSummoner>(tables->GetSpecData<SpecData_HeroDef>(),
        Engine::Ref<UserHeroModel>(heroes), Engine::Ref<StatCalculator>(calculator));
    std::vector<int> owned;
    for (const HeroDefData& hero : summoner->CollectOwnedBaseHeroes())
        owned.push_back(hero.HeroIdx);
    EXPECT_EQ(owned, (std::vector<int> { 20100, 20300 }));
    // The summoner refuses a missing calculator in its constructor, so the error shows when it is
    // built and not in the middle of a match.
    EXPECT_THROW(DungeonHeroAutoSummoner(tables->GetSpecData<SpecData_HeroDef>(), Engine::Ref<UserHeroModel>(heroes),
                     Engine::Ref<StatCalculator> {}),
        std::invalid_argument);

    // In a running match both go to the simulation as free summons and stand on the board.
    SceneServiceLocator::Initialize();
    const auto session
        = Engine::SceneManager::ActiveScene().CreateRoot("session")->AddComponent<QuantumSessionService>();
    // SoloBattle is called without coins, so the battle starts with 0 while a summon costs 10.
    // Heroes on the board can therefore only have come as free summons. The six frames let the
    // game start before the first request.
    auto start = session->StartLocalDungeonSession(0, [](RuntimeConfig& config) { Testing::SoloBattle(config); }, {});
    Ticks(6);
    // Summoning is asynchronous: the requests have to reach the simulation and be verified, which
    // takes the frames that follow. Reading the board right away would find it empty.
    auto summon = summoner->SummonOwnedHeroesAsync({}, Engine::CancellationToken());
    Ticks(10);
    std::vector<int> onBoard;
    QuantumViewFrame::Verified()->ForEach<HeroComponent>(
        [&](Lockstep::EntityHandle, const HeroComponent& hero) { onBoard.push_back(hero.HeroIndex); });
    // The order in which the frame lists its heroes is not part of the check, so both sides are
    // compared sorted.
    std::sort(onBoard.begin(), onBoard.end());
    EXPECT_EQ(onBoard, (std::vector<int> { 20100, 20300 }));
    SceneServiceLocator::Instance()->Clear();
}

TEST_F(DungeonFlowTest, OwnedHeroesBeyondTheBoardsFreeCellsStayOut)
{
    const auto calculator = Engine::New<StatCalculator>();
    const auto heroes = Engine::New<UserHeroModel>(Engine::Ref<ISaveService> {});
    std::vector<int> owned;
    // Buys every base hero in the order of the table rows and notes them in that same order, which
    // the comparison at the end relies on.
    for (const HeroDefData& row : tables->GetSpecData<SpecData_HeroDef>()->datas)
        if (row.ParentIdx == 0) {
            heroes->PurchaseHero(row.HeroIdx);
            owned.push_back(row.HeroIdx);
        }
    const auto summoner = Engine::New<DungeonHeroAutoSummoner>(tables->GetSpecData<SpecData_HeroDef>(),
        Engine::Ref<UserHeroModel>(heroes), Engine::Ref<StatCalculator>(calculator));

    // The retake's own board, as its scene loads it.
    Engine::TemplateLibrary::SetRoot(MorvaneSourceDir() / "content" / "templates");
    const auto map = Testing::AdoptMap("Map_MageTower");
    SceneServiceLocator::Initialize();
    // The map has to be registered before the summoner runs, as the number of heroes it may send
    // depends on the board's cells.
    SceneServiceLocator::Instance()->Register<IMapService>(map);
    // Counts the cells of area 0 that can take a hero; blocked cells must not count as room.
    const auto room = size_t(std::ranges::count_if(
        map->GetCellsForArea(0), [](const Engine::Ref<MapCell>& cell) { return cell->IsPlaceable(); }));
    ASSERT_GT(room, 1u);
    // Without more heroes than cells nobody would have to stay out, and the test would pass
    // without showing anything. Should the table shrink or the map grow, it fails here with a
    // clear message.
    ASSERT_GT(owned.size(), room) << "a collection larger than the board";

    const auto session
        = Engine::SceneManager::ActiveScene().CreateRoot("session")->AddComponent<QuantumSessionService>();
    auto start = session->StartLocalDungeonSession(0, [](RuntimeConfig& config) { Testing::SoloBattle(config); }, {});
    Ticks(6);
    // Two cells are listed, yet the expected board is full: the list does not cap how many heroes
    // are summoned.
    auto summon = summoner->SummonOwnedHeroesAsync({ { 3, 0 }, { 2, 0 } }, Engine::CancellationToken());
    Ticks(60);
    std::vector<int> onBoard;
    QuantumViewFrame::Verified()->ForEach<HeroComponent>(
        [&](Lockstep::EntityHandle, const HeroComponent& hero) { onBoard.push_back(hero.HeroIndex); });
    std::sort(onBoard.begin(), onBoard.end());
    // Cut first, then sort. The vector is still in table order here, so cutting keeps the heroes
    // that are summoned first; sorted before the cut, it would keep the lowest indices instead.
    owned.resize(room);
    std::sort(owned.begin(), owned.end());
    EXPECT_EQ(onBoard, owned) << "one hero for each free cell, the first ones of the table";
    SceneServiceLocator::Instance()->Clear();
}

TEST(ExplicitCellSequenceBuilderTest, ListedCellsComeInListOrderOnceAndCaptainCellsAreSkipped)
{
    Engine::Scene scene("cells");
    // Filled with x outside and y inside, so cell (x, y) lies at index 2x + y: (0, 1) at 1, (1, 1)
    // at 3 and (2, 0) at 4.
    std::vector<Engine::Ref<MapCell>> area;
    for (int x = 0; x < 3; ++x)
        for (int y = 0; y < 2; ++y) {
            const auto cell = scene.CreateRoot("c")->AddComponent<MapCell>();
            cell->Configure({ x, y }, 0, true, false, false);
            area.push_back(cell);
        }
    area[1]->SetCaptainSpawn(true, 0); // (0, 1)
    // A second cell on the coordinates of area[4], added last, to show which of two equal cells is
    // taken.
    const auto twin = scene.CreateRoot("twin")->AddComponent<MapCell>();
    twin->Configure({ 2, 0 }, 0, true, false, false);
    area.push_back(twin);

    // Traced through: (2, 0) gives area[4], (0, 1) is a captain cell and is skipped, (9, 9) does
    // not exist, the second (2, 0) is already used and (1, 1) gives area[3]. Two cells remain, in
    // the order of the list and not of the area.
    const auto cells = ExplicitCellSequenceBuilder::Build(area, { { 2, 0 }, { 0, 1 }, { 9, 9 }, { 2, 0 }, { 1, 1 } });
    ASSERT_EQ(cells.size(), 2u);
    EXPECT_EQ(cells[0].TryGet(), area[4].TryGet()); // the first of the two cells on (2, 0)
    EXPECT_EQ(cells[1].TryGet(), area[3].TryGet());
    EXPECT_TRUE(ExplicitCellSequenceBuilder::Build({}, { { 0, 0 } }).empty());
    EXPECT_TRUE(ExplicitCellSequenceBuilder::Build(area, {}).empty());
}

// Progress runs from 0 at stage 1 to 1 at the last stage. A dungeon of one stage has no span to
// divide by and gives 0, and stage 14 of 10 is held at 1. The drift moves 10 units with a wrap
// length of 8.3, which leaves 1.7; float rounding is why that check allows a small error.
TEST(DungeonBackgroundControllerTest, TheMountainFollowsTheStageAndTheCloudsWrapAround)
{
    EXPECT_FLOAT_EQ(DungeonBackgroundController::MountainProgress(1, 10), 0.0f);
    EXPECT_FLOAT_EQ(DungeonBackgroundController::MountainProgress(10, 10), 1.0f);
    EXPECT_FLOAT_EQ(DungeonBackgroundController::MountainProgress(1, 1), 0.0f);
    EXPECT_FLOAT_EQ(DungeonBackgroundController::MountainProgress(14, 10), 1.0f);
    EXPECT_NEAR(DungeonBackgroundController::WrapDrift(0, 100 * 0.1f, 8.3f), 1.7f, 1e-5f);
}

} // namespace
} // namespace Morvane::Template
