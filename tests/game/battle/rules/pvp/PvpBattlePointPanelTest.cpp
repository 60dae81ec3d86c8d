/*
 * Drives the duel's battle point panel through its click handlers and checks what it shows and
 * which attack it holds pending. An attack first waits for a lane: the panel keeps its index, and
 * the spawner shows a marker on each lane that can be hit. A lane chosen through the spawner's
 * OnLaneSelected either sends the attack and closes the panel, or is refused and leaves it open.
 * The simulation's frame is the shared state behind this, and the tests write to it directly to
 * set points and ranks.
 */
#include "engine/scene/Node.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Template.h"
#include "game/battle/rules/QuantumViewFrame.h"
#include "game/battle/rules/RulesTesting.h"
#include "game/battle/rules/pvp/DuelTesting.h"
#include "game/battle/rules/pvp/PvpBattlePointTargetSpawner.h"
#include "game/battle/rules/pvp/PvpBattleTargetMarker.h"
#include "game/battle/rules/session/LocalPlayerSlotResolver.h"
#include "game/battle/rules/view/ViewPositionHelper.h"
#include "game/core/patterns/GlobalServiceLocator.h"
#include "game/ui/battle/pvp/UI_InGamePvpBattlePointController.h"
#include "game/ui/battle/pvp/UI_InGamePvpBattlePointView.h"
#include "lockstep/LocalRunner.h"
#include "simulation/state/MatchGlobals.h"

#include <gtest/gtest.h>

namespace Morvane::Template {
namespace {

/// The duel HUD's battle points from their shipped template, with the lane markers over the duel map, on a running
/// four-lane simulation played from lane 0.
class PvpBattlePointPanelTest : public Testing::DuelSceneFixture {
protected:
    void SetUp() override
    {
        DuelSceneFixture::SetUp();
        // The simulation runs and the map is loaded before the panel is instantiated, so the panel
        // finds both from its first update.
        runner = Testing::StartFourLaneDuel();
        LoadDuelMap();
        auto& scene = Engine::SceneManager::ActiveScene();
        // One x per lane, 1.8 apart and centred on 0.
        ViewPositionHelper::InitializePvp(0, std::vector<float> { -2.7f, -0.9f, 0.9f, 2.7f });

        // The spawner's id must match the #pvpTargets reference in the Include, which hands it to
        // the panel.
        ASSERT_TRUE(Engine::TemplateLibrary::Add("PanelUnderTest", "PanelUnderTest.xml", R"(
            <Node>
              <Node id="pvpTargets" with="PvpBattlePointTargetSpawner" markerPrefab="battle/PvpBattleTarget"/>
              <Canvas><Include template="ui/battle/pvp/PvpBattlePoints" targetSpawner="#pvpTargets"/></Canvas>
            </Node>)"));
        Engine::TemplateLibrary::Instantiate("PanelUnderTest", scene.CreateRoot("hud").TryGet());
        panel = Engine::SceneManager::FindObjectOfType<UI_InGamePvpBattlePointController>(true);
        view = Engine::SceneManager::FindObjectOfType<UI_InGamePvpBattlePointView>(true);
        spawner = Engine::SceneManager::FindObjectOfType<PvpBattlePointTargetSpawner>(true);
        // A fatal failure in SetUp makes GoogleTest skip the test body, so the tests can use all
        // three references unchecked.
        ASSERT_TRUE(panel && view && spawner);
        // The points go in before the Tick, so the panel has been updated with them when a test
        // begins.
        Globals(Frame()).PlayerPvpBattlePoint0 = Fixed::FromInt(40);
        Tick();
    }
    void TearDown() override
    {
        LocalPlayerSlotResolver::Shutdown();
        ViewPositionHelper::Reset();
        QuantumViewFrame::SetRunningGame({});
        GlobalServiceLocator::Instance().Clear();
        DuelSceneFixture::TearDown();
    }
    // The runner hands out its verified frame as const; the cast lets a test change the state
    // without a command. The frame is fetched anew on each call.
    Lockstep::Frame& Frame() { return const_cast<Lockstep::Frame&>(*runner->Verified()); }
    int ShownMarkers() const
    {
        int shown = 0;
        // Activity is judged through the whole hierarchy, so a marker under a hidden parent is not
        // counted.
        for (const auto& marker : Engine::SceneManager::FindObjectsOfType<PvpBattleTargetMarker>(false))
            shown += marker->GetNode().IsActiveInHierarchy() ? 1 : 0;
        return shown;
    }

    std::shared_ptr<Lockstep::LocalRunner> runner;
    Engine::Ref<UI_InGamePvpBattlePointController> panel;
    Engine::Ref<UI_InGamePvpBattlePointView> view;
    Engine::Ref<PvpBattlePointTargetSpawner> spawner;
};

TEST_F(PvpBattlePointPanelTest, AnAttackMarksTheOtherLanesAndTheStunCastAfterItClearsThem)
{
    panel->HandleBuffButtonClicked();
    ASSERT_TRUE(view->IsBuffPanelActive());
    panel->HandleActionButtonClicked(0);
    EXPECT_EQ(panel->PendingActionIdx(), 0);
    EXPECT_EQ(ShownMarkers(), 3) << "every lane but the own";

    // Action 3 needs no lane: it takes effect at once, closes the panel and drops the attack that
    // was still waiting. An index of -1 means nothing is pending.
    panel->HandleActionButtonClicked(3);
    EXPECT_FALSE(view->IsBuffPanelActive());
    EXPECT_EQ(panel->PendingActionIdx(), -1) << "no attack waits for a lane any more";
    EXPECT_EQ(ShownMarkers(), 0);
}

TEST_F(PvpBattlePointPanelTest, ClosingThePanelEndsTargetingAndARefusedLaneShowsTheRestAgain)
{
    panel->HandleBuffButtonClicked();
    panel->HandleActionButtonClicked(1);
    ASSERT_EQ(ShownMarkers(), 3);
    // The same button opens and closes the panel, and closing it also gives up the pending attack.
    panel->HandleBuffButtonClicked();
    EXPECT_EQ(panel->PendingActionIdx(), -1);
    EXPECT_EQ(ShownMarkers(), 0);

    panel->HandleBuffButtonClicked();
    panel->HandleActionButtonClicked(1);
    // No Tick follows, so the markers still include lane 2 when it is chosen; the refusal rests on
    // the rank in the frame. Three targets less the fallen one leave two.
    Globals(Frame()).PvpLaneRank[2] = 4; // the chosen lane falls before the tap lands
    spawner->OnLaneSelected.Raise(2);
    EXPECT_TRUE(view->IsBuffPanelActive()) << "a refused lane keeps the panel open";
    EXPECT_EQ(panel->PendingActionIdx(), 1);
    EXPECT_EQ(ShownMarkers(), 2) << "the remaining targets are shown again";
    spawner->OnLaneSelected.Raise(3);
    EXPECT_FALSE(view->IsBuffPanelActive()) << "a sent attack closes the panel";
    EXPECT_EQ(ShownMarkers(), 0);
}

} // namespace
} // namespace Morvane::Template
