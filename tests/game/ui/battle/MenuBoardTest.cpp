#include "HudFixture.h"
#include "game/core/channels/PopupEventChannel.h"
#include "game/ui/battle/UI_MenuBoardController.h"
#include "game/ui/battle/UI_MenuBoardView.h"

#include <gtest/gtest.h>

namespace Morvane::Template {
namespace {

using Engine::Ref;

class MenuStates final : public Engine::Object {
public:
    void Changed(const int& index) { states.push_back(index); }
    std::vector<int> states;
};

class MenuBoardTest : public Testing::HudFixture {
protected:
    void SetUp() override
    {
        HudFixture::SetUp();
        hud = Build("ui/battle/BattleHud");
        const auto node = Find(*hud, "menuBoard");
        board = node->GetComponent<UI_MenuBoardController>();
        view = node->GetComponent<UI_MenuBoardView>();
        log = Engine::New<MenuStates>();
        board->OnMenuStateChanged.Subscribe(log.Get(), &MenuStates::Changed);
        board->Initialize().Forget();
        Tick();
    }
    Ref<Engine::Node> hud;
    Ref<UI_MenuBoardController> board;
    Ref<UI_MenuBoardView> view;
    Engine::Owned<MenuStates> log;
};

TEST_F(MenuBoardTest, TabsOpenSwitchAndCloseOnlyWhileTheContainerIsStill)
{
    board->SelectMenu(1);
    EXPECT_TRUE(board->IsAnimating());
    board->SelectMenu(2); // ignored while it slides open
    EXPECT_EQ(board->ActiveMenuIndex(), 1);
    Ticks(30);
    EXPECT_FALSE(board->IsAnimating());
    EXPECT_FLOAT_EQ(view->CurrentHeight(), 300);
    EXPECT_TRUE(Shown(*hud, "heroPanel"));

    board->SelectMenu(3); // switched at once, the container stays open
    EXPECT_FALSE(board->IsAnimating());
    EXPECT_TRUE(Shown(*hud, "miningPanel"));
    EXPECT_FALSE(Shown(*hud, "heroPanel"));

    board->SelectMenu(3); // its own tab closes it
    EXPECT_EQ(log->states, (std::vector<int> { 1, 3, -1 }));
    EXPECT_EQ(board->ActiveMenuIndex(), 3); // still closing
    board->CloseMenuImmediate(); // a summon in that window closes at once and tells again
    EXPECT_EQ(log->states, (std::vector<int> { 1, 3, -1, -1 }));
    EXPECT_EQ(board->ActiveMenuIndex(), -1);
    EXPECT_FLOAT_EQ(view->CurrentHeight(), 0);
    Ticks(30);
    board->CloseMenuImmediate(); // nothing open: nothing told
    EXPECT_EQ(log->states.size(), 4u);
    EXPECT_FALSE(Shown(*hud, "miningPanel"));
}

/// While the upgrade menu is open the grade chances of a summon take the header row's place: the coins, the speed
/// button, the missions, the buff badges and the talk buttons give way, with every other menu they stay, and they
/// come back as soon as the upgrade menu is switched or closed.
TEST_F(MenuBoardTest, TheUpgradeMenuAloneSwapsTheHeaderRowForTheGradeChances)
{
    constexpr const char* row[] { "defaultHeader", "speedButton", "missionButton", "globalBuffHeader",
        "communicationPanel" };
    const auto headerRowShows = [&](bool shown) {
        for (const char* name : row)
            EXPECT_EQ(Shown(*hud, name), shown) << name;
        EXPECT_EQ(Shown(*hud, "chanceHeader"), !shown);
    };
    headerRowShows(true);
    board->SelectMenu(2);
    Ticks(30);
    headerRowShows(false);
    for (const int other : { 3, 1, 0 }) {
        board->SelectMenu(other); // switched, the board stays open
        EXPECT_EQ(board->ActiveMenuIndex(), other);
        headerRowShows(true);
    }
    board->SelectMenu(2);
    headerRowShows(false);
    board->SelectMenu(2); // closing
    headerRowShows(true);
}

TEST_F(MenuBoardTest, ATapOnTheWorldClosesAnOpenMenu)
{
    const auto popups = Channel<PopupEventChannel>();
    popups->WorldEmptyClicked(); // nothing open
    EXPECT_TRUE(log->states.empty());
    board->SelectMenu(0);
    popups->WorldEmptyClicked(); // still opening
    Ticks(30);
    popups->WorldEmptyClicked();
    Ticks(30);
    EXPECT_EQ(log->states, (std::vector<int> { 0, -1 }));
    EXPECT_EQ(board->ActiveMenuIndex(), -1);
}

} // namespace
} // namespace Morvane::Template
