/*
 * Checks how a locked map cell is opened, from request ids and prices to the answer that unlocks
 * it. The gate and the cost policy are tested alone. The later tests start a local session in
 * which the syncer sends a command, ticks let the simulation charge and answer it, and the view's
 * cells follow the result. The simulation's verified frame decides what is unlocked; a MapCell's
 * own lock is the view's copy and can differ until it is synced.
 */
#include "SourceDir.h"
#include "engine/scene/Node.h"
#include "engine/scene/SceneFixture.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Template.h"
#include "game/battle/rules/QuantumViewFrame.h"
#include "game/battle/rules/RulesTesting.h"
#include "game/battle/rules/map/MapCell.h"
#include "game/battle/rules/map/MapController.h"
#include "game/battle/rules/map/MapTesting.h"
#include "game/battle/rules/map/unlock/MagicStoneCellUnlockCostPolicy.h"
#include "game/battle/rules/map/unlock/MapCellUnlockController.h"
#include "game/battle/rules/map/unlock/MapCellUnlockRequestGate.h"
#include "game/battle/rules/map/unlock/MapCellUnlockSyncer.h"
#include "game/battle/rules/session/LocalPlayerSlotResolver.h"
#include "game/battle/rules/session/QuantumSessionService.h"
#include "game/core/GameEventHub.h"
#include "game/core/patterns/SceneServiceLocator.h"
#include "game/player/models/UserInGameModel.h"
#include "simulation/events/SimulationEvents.h"
#include "simulation/rules/PlayerResourceMutation.h"
#include "simulation/state/MatchGlobals.h"
#include "simulation/state/RuntimeConfig.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <vector>

namespace Morvane::Template {
namespace {

// Derives from Engine::Object so that a Callback can be bound to it; the count tells how often the
// gate gave up waiting.
class Timeouts final : public Engine::Object {
public:
    void TimedOut() { ++count; }
    int count = 0;
};

class CellUnlockTest : public Engine::Testing::SceneFixture { };

TEST_F(CellUnlockTest, RequestIdsSkipZeroFollowTheSimulationAndARetryOfTheSameCellKeepsItsId)
{
    const auto timeouts = Engine::New<Timeouts>();
    const auto gate = Engine::New<MapCellUnlockRequestGate>(
        Engine::CancellationToken(), Callback<void()>(timeouts.Get(), &Timeouts::TimedOut));
    std::vector<int> ids;
    // Ids run from 1 to 255 and 0 is never given out: round 254 gets 255, round 255 starts again
    // at 1 and round 256 gets 2. Completing each request leaves no id to be retried, so each Begin
    // takes a new one.
    for (int i = 0; i < 257; ++i) {
        ids.push_back(gate->Begin(3, 0));
        gate->Complete(3);
    }
    EXPECT_EQ(ids[0], 1);
    EXPECT_EQ(ids[254], 255);
    EXPECT_EQ(ids[255], 1);
    EXPECT_EQ(ids[256], 2);

    // After a rejoin the simulation's last processed id leads.
    EXPECT_EQ(gate->Begin(4, 40), 41);
    // The gate's own last id was 2, but the simulation reports 40, so the next one is 41.
    EXPECT_TRUE(gate->IsWaiting());
    // A late answer for another cell does not reopen the gate.
    gate->Complete(5);
    EXPECT_TRUE(gate->IsWaiting());

    // No answer within 15 s of game time: the gate reopens and the same cell is retried with the same id.
    Ticks(151, 0.1);
    // 151 ticks of 0.1 s make 15.1 s, just past the limit.
    EXPECT_FALSE(gate->IsWaiting());
    EXPECT_EQ(timeouts->count, 1);
    // Keeping id 41 lets the simulation recognise the retry as a duplicate if the first command
    // did arrive, so the player is not charged twice.
    EXPECT_EQ(gate->Begin(4, 40), 41);
    gate->Complete(4);
    // Another cell after a time-out takes a fresh id and drops the retry.
    Ticks(151, 0.1);
    // The simulation still reports 40, but 41 has been given out already, so a different cell gets
    // 42.
    EXPECT_EQ(gate->Begin(6, 40), 42);
    EXPECT_EQ(gate->RetryId(), 0);
    gate->Complete(6);
    // Cell 4 timed out with 41, but the request for cell 6 dropped that retry, so it now gets a
    // new id.
    EXPECT_EQ(gate->Begin(4, 40), 43);
}

TEST_F(CellUnlockTest, RoundsPastTheSettingReuseItsLastEntryAndPendingSpendsCountAgainstTheBalance)
{
    MapCellUnlockSetting setting;
    // Each entry is a cost and a success percentage. Rounds 7 and 9 lie past the second entry and
    // so use its 3 stones and 70 %.
    setting._entries = { { 1, 100 }, { 3, 70 } };
    const auto model = Engine::New<UserInGameModel>(Engine::Ref<ISaveService> {});
    const auto policy = Engine::New<MagicStoneCellUnlockCostPolicy>(setting, Engine::Ref<UserInGameModel>(model));
    EXPECT_EQ(policy->GetCost(0), 1);
    EXPECT_EQ(policy->GetCost(7), 3);
    EXPECT_EQ(policy->GetSuccessPercent(9), 70);

    model->SetMagicStone(4);
    model->PendingSpend().Reserve(EResourceKind::MagicStone, 2, {}, 1e9f);
    int64_t simCost = 0;
    EXPECT_FALSE(policy->TryPay(0, 1, simCost)); // 4 held, 2 reserved: 3 cannot be paid
    // The cost is written even when the payment is refused.
    EXPECT_EQ(simCost, 3);
    // Round 0 costs 1, which fits in the 2 stones that are not reserved.
    EXPECT_TRUE(policy->TryPay(0, 0, simCost));
    EXPECT_EQ(simCost, 1);

    // An empty setting has no last entry to fall back on, so it throws instead of making up a
    // price.
    EXPECT_THROW(MapCellUnlockSetting().GetEntry(0), std::logic_error);
}

/// A solo battle on the co-op map with its locked corners, the real unlock controller and the local runner.
class CellUnlockRoadTest : public CellUnlockTest {
protected:
    void SetUp() override
    {
        CellUnlockTest::SetUp();
        const std::filesystem::path content = MorvaneSourceDir() / "content";
        Engine::TemplateLibrary::SetRoot(content / "templates");
        Testing::AddGameEventHub();
        auto& scene = Engine::SceneManager::ActiveScene();
        map = Testing::AdoptDefaultMap();
        SceneServiceLocator::Initialize();
        // The locator must be initialized before anything can be registered with it.
        SceneServiceLocator::Instance()->Register<IMapService>(map);
        session = scene.CreateRoot("session")->AddComponent<QuantumSessionService>();
        // The only entry serves every round: 1 stone, and a success rate of 100 % that leaves
        // nothing to chance.
        Engine::TemplateLibrary::Add("test/Unlock", "test/Unlock.xml",
            R"(<MapCellUnlockController unlockUIPrefab="ui/toolkit/world/CellUnlock"
                 unlockSetting='{"_entries": [{"MagicStoneCost": 1, "SuccessPercent": 100}]}'/>)");
        auto built = Engine::TemplateLibrary::Instantiate("test/Unlock", nullptr);
        controller = built.root->GetComponent<MapCellUnlockController>();
        // Built without a parent, the tree is not part of the scene until it is added here.
        scene.AddRoot(*built.detached);
    }
    void TearDown() override
    {
        // The locator and the template library are static and would carry this test's map and
        // templates into the next one.
        SceneServiceLocator::Instance()->Clear();
        Engine::TemplateLibrary::Clear();
        CellUnlockTest::TearDown();
    }
    // Starts the session with 2 stones, enough to pay for one unlock and still see what a second
    // charge would do. The ticks give the session time to assign the local player's slot, which
    // the tests rely on.
    void Start()
    {
        auto start = session->StartLocalBotSession(1,
            [](RuntimeConfig& config) {
                Testing::SoloBattle(config);
                config.StartMagicStone = 2;
            },
            {});
        Ticks(6);
        ASSERT_TRUE(LocalPlayerSlotResolver::IsResolved());
    }
    // Returns the first locked cell in the area's order, or an empty reference when none is
    // locked.
    Engine::Ref<MapCell> Locked(int area) const
    {
        for (const auto& cell : map->GetCellsForArea(area))
            if (cell->IsLocked())
                return cell;
        return {};
    }
    // Reads through the verified frame without checking it, so call it only after Start.
    static const MatchGlobals& Globals() { return QuantumViewFrame::Verified()->Globals<MatchGlobals>(); }
    // Reads slot 0's stones from the simulation, not from the player model, and rounds the
    // fixed-point amount down.
    static int64_t SimStones()
    {
        return PlayerResourceMutation::ReadMagicStone(*QuantumViewFrame::Verified(), 0).FloorToInt();
    }

    Engine::Ref<MapController> map;
    Engine::Ref<QuantumSessionService> session;
    Engine::Ref<MapCellUnlockController> controller;
    MapCellUnlockSyncer syncer;
};

TEST_F(CellUnlockRoadTest, AnUnlockCommandIsChargedRolledAndAnsweredAndEachAnswerUnlocksItsPlayersCell)
{
    Start();
    const Engine::Ref<MapCell> mine = Locked(0);
    const Engine::Ref<MapCell> partners = Locked(1);
    ASSERT_TRUE(mine && partners);
    const int index = syncer.ResolveCellIndex(mine, 0);
    ASSERT_GE(index, 0);
    // Asks for the cell at a cost of 1 and a 100 % chance, with request id 7. Of the 2 starting
    // stones, 1 is left.
    syncer.SendUnlockRequest(index, 1, 100, 7);
    Ticks(10);
    EXPECT_FALSE(mine->IsLocked());
    EXPECT_EQ(syncer.GetRound(0), 1);
    EXPECT_EQ(syncer.GetLastRequestId(0), 7);
    EXPECT_EQ(Globals().CellUnlockFlags[size_t(index)], 1);
    EXPECT_EQ(SimStones(), 1);

    // The same request id again is a duplicate; a cell already unlocked is refused. Neither charges.
    syncer.SendUnlockRequest(index, 1, 100, 7);
    // Id 8 is new, so it is the unlocked cell that gets this one refused. The remaining stone
    // could have paid for it, so an unchanged balance means no charge.
    syncer.SendUnlockRequest(index, 1, 100, 8);
    Ticks(10);
    EXPECT_EQ(syncer.GetRound(0), 1);
    EXPECT_EQ(SimStones(), 1);

    // The partner's answer unlocks the partner's cell in this view too.
    EventCellUnlockResultEvent partner;
    // Player numbers in the event count from 1, so 2 is slot 1, and the cell index below is
    // counted within that slot's area.
    partner.PlayerIndex = 2;
    partner.CellIndex = uint8_t(syncer.GetCellIndex(partners, 1));
    partner.Result = MapCellUnlockController::RESULT_SUCCESS;
    controller->HandleUnlockResult(partner);
    EXPECT_FALSE(partners->IsLocked());
}

TEST_F(CellUnlockRoadTest, ATapCountsUpToTheTapRadiusAndOnlyOnALockedCell)
{
    Start();
    const Engine::Ref<MapCell> cell = Locked(0);
    ASSERT_TRUE(cell);
    const glm::vec3 centre = cell->WorldPosition();
    // The radius of 0.6 is inclusive: a tap 0.61 from the centre misses and one at exactly 0.6
    // counts.
    EXPECT_FALSE(controller->TryHandleCellTap(cell, centre + glm::vec3(0.61f, 0, 0), 0));
    // Without a valid player slot, even a tap on the centre is refused.
    EXPECT_FALSE(controller->TryHandleCellTap(cell, centre, -1));
    EXPECT_TRUE(controller->TryHandleCellTap(cell, centre + glm::vec3(0.6f, 0, 0), 0));
    EXPECT_EQ(controller->OfferedCell().TryGet(), cell.TryGet());
    // The accepted tap only offered the cell, so it is unlocked directly here, in the view alone.
    cell->Unlock();
    EXPECT_FALSE(controller->TryHandleCellTap(cell, centre, 0));
}

TEST_F(CellUnlockRoadTest, ARejoinedMatchGetsItsUnlockedCellsBackFromTheSimulation)
{
    Start();
    const Engine::Ref<MapCell> cell = Locked(0);
    const int index = syncer.ResolveCellIndex(cell, 0);
    syncer.SendUnlockRequest(index, 1, 100, 1);
    Ticks(10);
    ASSERT_FALSE(cell->IsLocked());
    // A view rebuilt from the map locks it again; the simulation's flags unlock it once more.
    cell->Configure(cell->GridPosition(), 0, true, true, false);
    // Returns true but changes nothing, because it restores only once. ResyncUnlockedCells applies
    // the simulation's flags again each time it is called.
    EXPECT_TRUE(controller->RestoreUnlockedCells()); // restored once already at the start
    EXPECT_TRUE(cell->IsLocked());
    controller->ResyncUnlockedCells();
    EXPECT_FALSE(cell->IsLocked());
}

} // namespace
} // namespace Morvane::Template
