#include "HudFixture.h"
#include "game/battle/rules/economy/InGameMissionManager.h"
#include "game/player/models/UserInGameModel.h"
#include "game/services/RewardManager.h"
#include "game/ui/battle/UI_InGameMissionPopupController.h"
#include "game/ui/battle/UI_InGameMissionPopupViewer.h"

#include <gtest/gtest.h>

namespace Morvane::Template {
namespace {

// The shipped missions: ten listed, all counting ones; 500003 asks for five upgrades.
constexpr size_t ListedMissions = 10;

/// The mission popup built from its template over the real mission service, pool and rewards.
class MissionPopupTest : public Testing::HudFixture {
protected:
    void SetUp() override
    {
        HudFixture::SetUp();
        UseUserData();
        UseHeroSummoning(); // the pool and the scene's locator
        auto& scene = Engine::SceneManager::ActiveScene();
        const auto rewards = scene.CreateRoot("rewards")->AddComponent<RewardManager>();
        GlobalServiceLocator::Instance().Register<IRewardService>(static_cast<IRewardService*>(rewards.Get()));
        missions = scene.CreateRoot("missions")->AddComponent<InGameMissionManager>();
        SceneServiceLocator::Instance()->Register<IInGameMissionService>(
            static_cast<IInGameMissionService*>(missions.Get()));
        auto start = missions->Initialize();
        root = Build("popups/Popup_InGameMission");
        Tick();
        popup = root->GetComponent<UI_InGameMissionPopupController>();
        viewer = root->GetComponent<UI_InGameMissionPopupViewer>();
    }
    std::string Score(size_t slot) const { return TextOf(*viewer->RecordSlots()[slot], "recordScore"); }
    bool Cleared(size_t slot) const { return Shown(*viewer->RecordSlots()[slot], "recordCleared"); }

    Engine::Ref<InGameMissionManager> missions;
    Engine::Ref<Engine::Node> root;
    Engine::Ref<UI_InGameMissionPopupController> popup;
    Engine::Ref<UI_InGameMissionPopupViewer> viewer;
};

TEST_F(MissionPopupTest, EachListedMissionShowsItsNameRewardAndLiveProgressUntilCleared)
{
    popup->Setup();
    Ticks(15);
    ASSERT_EQ(viewer->RecordSlots().size(), ListedMissions);
    EXPECT_TRUE(viewer->CollectSlots().empty());
    EXPECT_EQ(TextOf(*viewer->RecordSlots()[0], "recordName"), "Defeat 100 enemies");
    const size_t upgrades = 2; // the third mission
    EXPECT_EQ(TextOf(*viewer->RecordSlots()[upgrades], "recordName"), "Upgrade 5 times");
    EXPECT_EQ(Score(upgrades), "0/5");
    missions->NotifyEnhance();
    missions->NotifyEnhance();
    EXPECT_EQ(Score(upgrades), "2/5");
    EXPECT_FALSE(Cleared(upgrades));
    // Cleared (the service records it on the battle's model): the target shows as reached whatever the counter
    // says, and the slot no longer changes.
    userData->UserInGameModel()->SetMissionCleared(500003, true);
    missions->NotifyEnhance();
    EXPECT_EQ(Score(upgrades), "5/5");
    EXPECT_TRUE(Cleared(upgrades));
    userData->UserInGameModel()->SetMissionCleared(500003, false);
    missions->NotifyEnhance();
    EXPECT_EQ(Score(upgrades), "5/5");
    // In Korean the bounty mission counts the targets hunted, as the lobby's does, not the rewards (현상금) alone.
    setting->SetLanguage(ELocalization::Kr);
    Tick();
    EXPECT_EQ(TextOf(*viewer->RecordSlots()[8], "recordName"), "웨이브 10 전에 현상금 대상 3마리 처치");
}

/// Cleared, each mission shows its target twice over, "2000/2000" the widest, and the cleared label over its right
/// corner: the score stays in its box, at no less than its least size, and clear of the bar beside it, and the name
/// ends before the label, in both languages and in every window, where "2000/2000" ran into the bar's end, then shrank
/// below the least size, and "Defeat 3 bounties before wave 10" ran under the label.
TEST_F(MissionPopupTest, EveryScoreAndNameStandClearOfTheirNeighboursWhenCleared)
{
    constexpr int FirstMission = 500001;
    constexpr float MinGap = 12; // units: the outline's width and a little air
    for (size_t i = 0; i < ListedMissions; ++i)
        userData->UserInGameModel()->SetMissionCleared(FirstMission + static_cast<int>(i), true);
    popup->Setup();
    Ticks(15);
    ASSERT_EQ(viewer->RecordSlots().size(), ListedMissions);
    EXPECT_EQ(Score(4), "2000/2000");
    ForEachLanguageAndWindow([&](const ELocalization, const int, const int, const std::string& window) {
        for (size_t i = 0; i < ListedMissions; ++i) {
            const Engine::Node& slot = *viewer->RecordSlots()[i];
            const auto label = Find(slot, "recordScore")->GetComponent<Engine::UI::Label>();
            const auto layout = label->LayoutInfo();
            const float box = label->GetNode().GetComponent<Engine::UI::RectTransform>()->GetRect().width;
            // The width the line takes, at the size it is drawn (smaller when shrunk to fit).
            const float needed = label->PreferredSizeWithin(0).x * layout->FontSize / label->FontSize();
            const std::string where = Score(i) + " at " + window;
            EXPECT_TRUE(layout->Fits && needed <= box + 0.5f) << "takes " << needed << " of " << box << ", " << where;
            // It fits at a size that still reads: not shrunk below its least size.
            const Engine::TextSettings settings = label->Settings();
            const float least = settings.ShrinkToFit && settings.MinSize > 0
                ? std::min(settings.MinSize, settings.Style.Size)
                : settings.Style.Size;
            EXPECT_GE(layout->FontSize, least - 0.5f) << "drawn at " << layout->FontSize << ", " << where;
            // The text's left end, outline and all, keeps a gap of a few units from the bar's end.
            const Engine::Rect score = ScreenRectOf(slot, "recordScore");
            const float scale = score.width / box;
            const float gap = (score.x + layout->X * scale - ScreenRectOf(slot, "recordBar").Right()) / scale;
            EXPECT_GE(gap, MinGap) << where;
            // The name, drawn from the left, ends before the cleared label over the slot's right corner.
            const auto name = Find(slot, "recordName")->GetComponent<Engine::UI::Label>();
            const auto nameLayout = name->LayoutInfo();
            const Engine::Rect nameBox = ScreenRectOf(slot, "recordName");
            const float nameEnd = nameBox.x + (nameLayout->X + nameLayout->Width) * scale;
            EXPECT_LE(nameEnd, ScreenRectOf(slot, "recordCleared").Left()) << name->ShownText() << " at " << window;
            // Both at a size that reads: the name no smaller than its least size, the label at its own.
            EXPECT_GE(nameLayout->FontSize, 28.0f - 0.5f) << name->ShownText() << " at " << window;
            const auto cleared = Find(slot, "recordCleared")->GetComponentInChildren<Engine::UI::Label>();
            EXPECT_GE(cleared->LayoutInfo()->FontSize, cleared->FontSize() - 0.5f)
                << cleared->ShownText() << " at " << window;
        }
    });
}

TEST_F(MissionPopupTest, OpeningTwiceInQuickSuccessionShowsOneSetOfSlots)
{
    popup->Setup();
    Tick();
    popup->Setup();
    Ticks(20);
    EXPECT_EQ(viewer->RecordSlots().size(), ListedMissions);
    size_t shown = 0;
    for (const auto& child : Find(*root, "missionList")->Children())
        shown += child->IsActiveSelf() ? 1 : 0;
    EXPECT_EQ(shown, ListedMissions);
}

} // namespace
} // namespace Morvane::Template
