#include "HudFixture.h"
#include "engine/scene/Node.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Template.h"
#include "game/battle/rules/flow/PvpGameResultHandler.h"
#include "game/core/channels/PopupEventChannel.h"
#include "game/ui/battle/UI_InGameExitButton.h"
#include "game/ui/battle/pvp/UI_PvPSpectateView.h"
#include "game/ui/toolkit/toast/ToastClearance.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace Morvane::Template::Testing {
namespace {

class SpectateBannerTest : public HudFixture { };

/// Whether the duel's banner or board cover showed as each result popup was asked for.
class CountdownAtOpen final : public Engine::Component {
public:
    void Open(EPopupType type, const Callback<void(Engine::Ref<PopupBase>)>&)
    {
        if (type == EPopupType::Popup_InGamePvPResult)
            shownAtOpen.push_back(banner->IsActiveInHierarchy() || cover->IsActiveInHierarchy());
    }
    Engine::Ref<Engine::Node> banner;
    Engine::Ref<Engine::Node> cover;
    std::vector<bool> shownAtOpen;
};

/// The duel's banner of a fallen lane, with the way out of the watching, stands on the dimmed board, clear of the
/// lanes the player watches (over them it hid the upper half of every lane's path) and of the chat, emotes,
/// missions, settings and leave buttons, which stay whole and in reach.
TEST_F(SpectateBannerTest, TheBannerStandsOnTheCoveredBoardClearOfTheLanesAndButtons)
{
    const Engine::Ref<Engine::Node> scene = BuildAsRoot("battle/scenes/Dungeon - PvP");
    ASSERT_TRUE(scene);
    Find(*scene, "spectateBanner")->SetActive(true);
    Find(*scene, "spectateBoardCover")->SetActive(true);
    for (const auto [width, height] : PhoneWindows) {
        ShowIn(width, height);
        const std::string window = std::to_string(width) + " x " + std::to_string(height);
        const Engine::Rect banner = ScreenRectOf(*scene, "spectateBanner");
        ExpectSideButtonsClearOf(banner, *scene, window);
        EXPECT_FALSE(Overlap(banner, ScreenRectOf(*scene, "lanesClearance"))) << window;
        EXPECT_LE(banner.Top(), ScreenRectOf(*scene, "spectateBoardCover").Top()) << window;
        EXPECT_FALSE(Overlap(banner, ScreenRectOf(*scene, "coinText"))) << window;
        EXPECT_GE(banner.Left(), 0) << window;
        EXPECT_LE(banner.Right(), static_cast<float>(width)) << window;
    }
}

/// While the player watches the other lanes, the summon banners keep off the wave, its timer and its progress, which
/// the first of them hid in the top bar, and stand on the dimmed board instead, off the banner with the way out and
/// off the lanes, three of them too (the third lay over the lanes). The bands are the toasts' own choice among the
/// scene's marks, 12 units off them.
TEST_F(SpectateBannerTest, WhileWatchingTheSummonBannersLeaveTheWaveInSight)
{
    const Engine::Ref<Engine::Node> scene = BuildAsRoot("battle/scenes/Dungeon - PvP");
    ASSERT_TRUE(scene);
    const auto summon = Build("toasts/Toast_HeroSummon");
    ASSERT_TRUE(summon);
    Find(*scene, "battleHud")->GetComponent<UI_PvPSpectateView>()->Show();
    for (const auto [width, height] : PhoneWindows) {
        ShowIn(width, height);
        const std::string window = std::to_string(width) + " x " + std::to_string(height);
        const std::vector<Engine::Rect> banners = StackedBanners(ScreenRectOf(*summon, "banner"), width, height, 3);
        for (size_t i = 0; i < banners.size(); ++i) {
            const Engine::Rect& banner = banners[i];
            const std::string which = "banner " + std::to_string(i) + ", " + window;
            for (const char* name : { "wavePanel", "spectateBanner", "lanesClearance" })
                EXPECT_FALSE(Overlap(banner, ScreenRectOf(*scene, name))) << name << ", " << which;
            for (size_t j = 0; j < i; ++j)
                EXPECT_FALSE(Overlap(banner, banners[j])) << which;
            EXPECT_GE(banner.Bottom(), 0) << which;
            EXPECT_LE(banner.Top(), static_cast<float>(height)) << which;
        }
    }
    for (const char* name : { "bountyButton", "heroButton", "summonButton", "upgradeButton", "miningButton" })
        EXPECT_FALSE(Shown(*scene, name)) << name << " has nothing left to do";
    Find(*scene, "battleHud")->GetComponent<UI_PvPSpectateView>()->Hide();
    EXPECT_FALSE(Find(*scene, "waveClearance")->IsActiveSelf()) << "back in play, the banners keep the top bar";
    EXPECT_TRUE(Shown(*scene, "summonButton"));
}

/// The leave popup says that leaving counts as a loss, which holds no more once the player's lane has fallen and he
/// watches: the rank is his already. A popup opened before the lane fell goes as the watching starts, where it stayed
/// up beside the banner's own Leave, and with the HUD's leave button gone neither it nor the back key opens it again.
TEST_F(SpectateBannerTest, TheLeavePopupGoesAsWatchingStarts)
{
    const DuelSessionScope duel(1);
    const Engine::Ref<Engine::Node> scene = BuildAsRoot("battle/scenes/Dungeon - PvP");
    ASSERT_TRUE(scene);
    const auto leave = Find(*scene, "backKey")->GetComponent<UI_InGameExitButton>();
    Tick();
    leave->OpenPopup();
    ASSERT_TRUE(Shown(*scene, "exitPopup"));
    Find(*scene, "battleHud")->GetComponent<UI_PvPSpectateView>()->Show();
    Tick();
    EXPECT_FALSE(Shown(*scene, "exitPopup"));
    EXPECT_FALSE(Shown(*scene, "leaveButton"));
    EXPECT_TRUE(Shown(*scene, "spectateExit"));
    leave->OpenPopup();
    leave->HandleBack();
    Tick();
    EXPECT_FALSE(Shown(*scene, "exitPopup"));
}

/// The end of a duel counts its result down on the banner, a real second a number, and takes the banner and the
/// board's cover down as the result popup opens: "Results in 1" stood behind the popup.
TEST_F(SpectateBannerTest, TheResultCountdownLeavesAsTheResultPopupOpens)
{
    const Engine::Ref<Engine::Node> scene = BuildAsRoot("battle/scenes/Dungeon - PvP");
    ASSERT_TRUE(scene);
    const auto watcher = scene->AddComponent<CountdownAtOpen>();
    watcher->banner = Find(*scene, "spectateBanner");
    watcher->cover = Find(*scene, "spectateBoardCover");
    Channel<PopupEventChannel>()->OnPopupOpen.Subscribe(watcher.Get(), &CountdownAtOpen::Open);
    Find(*scene, "battle")
        ->GetComponent<PvpGameResultHandler>()
        ->RequestEndMatch(false, EGameEndReason::GameConditionLost, true);
    Tick();
    EXPECT_TRUE(Shown(*scene, "spectateBanner"));
    EXPECT_EQ(TextOf(*scene, "spectateStatus"), "Results in 3…");
    Ticks(15, 0.1);
    EXPECT_EQ(TextOf(*scene, "spectateStatus"), "Results in 2…");
    EXPECT_TRUE(watcher->shownAtOpen.empty());
    Ticks(20, 0.1);
    EXPECT_EQ(watcher->shownAtOpen, std::vector<bool> { false }) << "the popup opened once, with the count gone";
    EXPECT_FALSE(Shown(*scene, "spectateBanner"));
    EXPECT_FALSE(Shown(*scene, "spectateBoardCover"));
}

} // namespace
} // namespace Morvane::Template::Testing
