#include "HudFixture.h"
#include "SourceDir.h"
#include "engine/scene/Node.h"
#include "engine/scene/Template.h"
#include "engine/ui/RectTransform.h"
#include "game/battle/bots/config/BotProfileResolver.h"
#include "game/battle/rules/match/PvpMatchSession.h"
#include "game/tables/SpecDataManager.h"
#include "game/tables/profile/SpecData_BotNickname.h"
#include "game/ui/battle/UI_HeroPreviewSlotView.h"
#include "game/ui/battle/pvp/UI_PvPUserInfoController.h"
#include "game/ui/toolkit/toast/ToastBase.h"
#include "game/ui/toolkit/toast/ToastClearance.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <string_view>
#include <vector>

namespace Morvane::Template::Testing {
namespace {

class DuelHudTest : public HudFixture { };

/// The lives, the damage share and the stage difficulty are the co-op pair's: a duel's HUD shows none, for a share
/// against one of three rivals says nothing and its bar lay across the lanes' portals on a phone's window, and a duel
/// has no difficulty (its pill showed the one last chosen in the lobby), while the co-op HUD keeps all three.
TEST_F(DuelHudTest, TheDuelShowsNoCoopLivesDamageShareOrDifficulty)
{
    const Engine::Ref<Engine::Node> duel = BuildAsRoot("battle/scenes/Dungeon - PvP");
    ASSERT_TRUE(duel);
    for (const char* name : { "dealShareSlider", "lifePanel", "difficultyTag" })
        EXPECT_FALSE(Shown(*duel, name)) << name;
    EXPECT_TRUE(Shown(*duel, "wavePanel"));

    const Engine::Ref<Engine::Node> coop = BuildAsRoot("ui/battle/BattleHud");
    ASSERT_TRUE(coop);
    for (const char* name : { "dealShareSlider", "lifePanel", "difficultyTag" })
        EXPECT_TRUE(Shown(*coop, name)) << name;
}

/// A duel's four lanes fill a phone's width under the top bar, so its settings and leave buttons stand in the top bar
/// beside the wave: down the right side, as in co-op, they covered the outer edge of the last lane's path.
TEST_F(DuelHudTest, TheSettingsAndLeaveButtonsStandInTheTopBar)
{
    const Engine::Ref<Engine::Node> duel = BuildAsRoot("battle/scenes/Dungeon - PvP");
    ASSERT_TRUE(duel);
    for (const auto& [width, height] : PhoneWindows) {
        ShowIn(width, height);
        const std::string window = std::to_string(width) + "x" + std::to_string(height);
        const Engine::Rect wave = ScreenRectOf(*duel, "wavePanel");
        const Engine::Rect setting = ScreenRectOf(*duel, "settingButton");
        const Engine::Rect leave = ScreenRectOf(*duel, "leaveButton");
        for (const Engine::Rect& button : { setting, leave }) {
            EXPECT_GE(button.Bottom(), wave.Bottom()) << window;
            EXPECT_FALSE(Overlap(button, wave)) << window;
            EXPECT_GE(button.Left(), wave.Right()) << window;
        }
        EXPECT_FALSE(Overlap(setting, leave)) << window;
    }
}

/// Left of a duel's lanes stands one column, clear of them (136 units of the 1080 × 1920 canvas, where the lanes'
/// frames begin): the side buttons, the buff badges and the battle points, one under another, above the board. The
/// badges and the points lay over the feet of the lanes' frames, and the buttons over lane 0's outer edge. A 3:4
/// window, whose lanes begin 400 units left of the middle, puts the badges and the points just left of them, placed
/// from the middle: at the screen's edge under the side buttons they stood some 200 units from the first lane.
TEST_F(DuelHudTest, TheSideButtonsBadgesAndPointsStandInOneColumnLeftOfTheLanes)
{
    const Engine::Ref<Engine::Node> duel = BuildAsRoot("battle/scenes/Dungeon - PvP");
    ASSERT_TRUE(duel);
    constexpr const char* column[] { "missionButton", "communicationControl", "quickEmoteButton", "defenseBuff",
        "manaBuff", "slowBuff", "pvpPointButton" };
    // The battle points' actions open above their button, which shows the balance they are paid from.
    Find(*duel, "pvpActionPanel")->SetActive(true);
    for (const auto& [width, height] : PhoneWindows) {
        ShowIn(width, height);
        const std::string window = std::to_string(width) + "x" + std::to_string(height);
        const float canvas = std::min(static_cast<float>(width) / 1080, static_cast<float>(height) / 1920);
        const Engine::Rect board = ScreenRectOf(*duel, "boardPanel");
        const bool wide = width * 4 >= height * 3;
        const float lanes = static_cast<float>(width) / 2 - 400 * canvas;
        for (size_t i = 0; i < std::size(column); ++i) {
            const Engine::Rect rect = ScreenRectOf(*duel, column[i]);
            EXPECT_TRUE(Shown(*duel, column[i])) << column[i];
            if (wide && i >= 3) {
                EXPECT_LE(rect.Right(), lanes) << column[i] << ", " << window;
                EXPECT_GE(rect.Right(), lanes - 24 * canvas) << column[i] << ", " << window;
            } else {
                EXPECT_LE(rect.Right(), 136 * canvas) << column[i] << ", " << window;
            }
            EXPECT_GE(rect.Left(), 0) << column[i] << ", " << window;
            EXPECT_GT(rect.Bottom(), board.Top()) << column[i] << ", " << window;
            if (std::string_view(column[i]) == "pvpPointButton")
                EXPECT_FALSE(Overlap(rect, ScreenRectOf(*duel, "pvpActionPanel"))) << window;
            for (size_t j = i + 1; j < std::size(column); ++j)
                EXPECT_FALSE(Overlap(rect, ScreenRectOf(*duel, column[j])))
                    << column[i] << ", " << column[j] << ", " << window;
        }
    }
}

/// The lanes reach down to the board on every window, and across it on a phone's: the heroes nearest to being
/// summoned, in a row over the board's right end as in co-op, covered the lowest cells of the last two lanes. They
/// stand in the left column, between the side buttons and the badges, or right of the lanes where a 3:4 window has
/// room, and each of the two fits a finger.
TEST_F(DuelHudTest, TheHeroPreviewStandsClearOfTheLanes)
{
    const Engine::Ref<Engine::Node> duel = BuildAsRoot("battle/scenes/Dungeon - PvP");
    ASSERT_TRUE(duel);
    constexpr const char* column[] { "missionButton", "communicationControl", "quickEmoteButton", "defenseBuff",
        "manaBuff", "slowBuff", "pvpPointButton" };
    for (const auto& [width, height] : PhoneWindows) {
        ShowIn(width, height);
        const std::string window = std::to_string(width) + "x" + std::to_string(height);
        const float canvas = std::min(static_cast<float>(width) / 1080, static_cast<float>(height) / 1920);
        const Engine::Rect preview = ScreenRectOf(*duel, "heroPreview");
        EXPECT_GT(preview.Bottom(), ScreenRectOf(*duel, "boardPanel").Top()) << window;
        EXPECT_GE(preview.height, (2 * 96 + 10) * canvas) << window;
        EXPECT_GE(preview.width, 96 * canvas - 0.5f) << window;
        for (const char* name : column)
            EXPECT_FALSE(Overlap(preview, ScreenRectOf(*duel, name))) << name << ", " << window;
        if (width * 4 < height * 3) {
            EXPECT_GE(preview.Left(), 0) << window;
            EXPECT_LE(preview.Right(), 136 * canvas) << window;
        } else {
            // beside the board's right end, as the lanes above it end there, not at the screen's edge
            EXPECT_GE(preview.Left(), ScreenRectOf(*duel, "spellBoard").Right()) << window;
            EXPECT_LE(preview.Left(), ScreenRectOf(*duel, "spellBoard").Right() + 40 * canvas) << window;
            EXPECT_LE(preview.Right(), static_cast<float>(width)) << window;
        }
    }
}

/// A hero's panel of materials opens beside the column of the heroes nearest to being summoned, towards the middle:
/// above the upper one, as over the co-op board's row, it covered the chat and emote buttons on a phone's window,
/// and the last lane's board right of the lanes in a 3:4 one. Either hero's panel keeps off the side buttons, the
/// other hero and the board, and stays on the screen.
TEST_F(DuelHudTest, AHerosMaterialsOpenBesideThePreviewColumn)
{
    const Engine::Ref<Engine::Node> duel = BuildAsRoot("battle/scenes/Dungeon - PvP");
    ASSERT_TRUE(duel);
    std::vector<Engine::Ref<UI_HeroPreviewSlotView>> heroes;
    for (int i = 0; i < 2; ++i)
        heroes.push_back(
            Engine::TemplateLibrary::Instantiate("ui/battle/HeroPreviewSlot", Find(*duel, "heroPreview").Get())
                .root->GetComponent<UI_HeroPreviewSlotView>());
    for (const auto& [width, height] : PhoneWindows) {
        ShowIn(width, height);
        for (size_t open = 0; open < heroes.size(); ++open) {
            const std::string where
                = std::to_string(width) + "x" + std::to_string(height) + ", hero " + std::to_string(open);
            for (const auto& hero : heroes)
                hero->CloseMaterialPanel();
            heroes[open]->ToggleMaterialPanel();
            ShowIn(width, height);
            const Engine::Rect panel = ScreenRectOf(heroes[open]->GetNode(), "previewMaterials");
            for (const char* name : SideButtons)
                EXPECT_FALSE(Overlap(panel, ScreenRectOf(*duel, name))) << name << ", " << where;
            EXPECT_FALSE(
                Overlap(panel, heroes[1 - open]->GetNode().GetComponent<Engine::UI::RectTransform>()->ScreenRect()))
                << where;
            EXPECT_GE(panel.Bottom(), ScreenRectOf(*duel, "boardPanel").Top()) << where;
            EXPECT_GE(panel.Left(), 0) << where;
            EXPECT_LE(panel.Right(), static_cast<float>(width)) << where;
        }
    }
}

/// A notice keeps off the four lanes, which fill the screen between the top bar and the board: the summon banners
/// and "A bounty target appeared!" lay over the lanes' paths and cells. The lanes' mark spans that whole height (the
/// lanes' frames begin some 200 units under the top of the 1080 × 1920 canvas), so a notice goes above or below it.
TEST_F(DuelHudTest, NoticesKeepOffTheLanesBetweenTheTopBarAndTheBoard)
{
    const Engine::Ref<Engine::Node> duel = BuildAsRoot("battle/scenes/Dungeon - PvP");
    ASSERT_TRUE(duel);
    ASSERT_TRUE(Find(*duel, "lanesClearance")->GetComponent<ToastClearance>());
    // A refusal keeps off the wave and its timer, over which the banners stand.
    const auto wave = Find(*duel, "waveAnswerClearance");
    ASSERT_TRUE(wave && wave->IsActiveInHierarchy());
    ASSERT_TRUE(wave->GetComponent<ToastClearance>()->BannersOver());
    for (const auto& [width, height] : PhoneWindows) {
        ShowIn(width, height);
        const std::string window = std::to_string(width) + "x" + std::to_string(height);
        const float canvas = std::min(static_cast<float>(width) / 1080, static_cast<float>(height) / 1920);
        const Engine::Rect lanes = ScreenRectOf(*duel, "lanesClearance");
        for (const char* name : { "waveText", "timerText" }) {
            const Engine::Rect text = ScreenRectOf(*duel, name), mark = ScreenRectOf(*duel, "waveAnswerClearance");
            EXPECT_TRUE(text.Left() >= mark.Left() && text.Right() <= mark.Right() && text.Bottom() >= mark.Bottom()
                && text.Top() <= mark.Top())
                << name << ", " << window;
        }
        EXPECT_LE(lanes.Top(), ScreenRectOf(*duel, "wavePanel").Bottom()) << window;
        EXPECT_GE(lanes.Top(), static_cast<float>(height) - 201 * canvas) << window;
        EXPECT_GE(lanes.Bottom(), ScreenRectOf(*duel, "boardPanel").Top()) << window;
        EXPECT_LE(lanes.Bottom() - ScreenRectOf(*duel, "boardPanel").Top(), 20 * canvas) << window;
    }
}

/// Three summon banners shown at once in a duel each take a band of their own, off the lanes and off the board's
/// coins and buttons: the first in the top bar, the others over the spells. Under the lanes, the second and third
/// covered the row of the board's buttons. The bands are the toasts' own choice among the scene's marks, 12 units
/// off them.
TEST_F(DuelHudTest, BannersShownTogetherKeepOffTheLanesAndTheBoardsButtons)
{
    const Engine::Ref<Engine::Node> duel = BuildAsRoot("battle/scenes/Dungeon - PvP");
    ASSERT_TRUE(duel);
    const auto summon = Build("toasts/Toast_HeroSummon");
    ASSERT_TRUE(summon);
    constexpr const char* board[] { "coinText", "bountyButton", "heroButton", "summonButton", "upgradeButton",
        "miningButton" };
    for (const auto& [width, height] : PhoneWindows) {
        ShowIn(width, height);
        const std::string window = std::to_string(width) + "x" + std::to_string(height);
        const std::vector<Engine::Rect> banners = StackedBanners(ScreenRectOf(*summon, "banner"), width, height, 3);
        for (size_t i = 0; i < banners.size(); ++i) {
            const Engine::Rect& banner = banners[i];
            for (const char* name : board)
                EXPECT_FALSE(Overlap(banner, ScreenRectOf(*duel, name)))
                    << "banner " << i << ", " << name << ", " << window;
            EXPECT_FALSE(Overlap(banner, ScreenRectOf(*duel, "lanesClearance"))) << "banner " << i << ", " << window;
            for (size_t j = 0; j < i; ++j)
                EXPECT_FALSE(Overlap(banner, banners[j])) << "banner " << i << ", " << window;
            EXPECT_GE(banner.Bottom(), 0) << "banner " << i << ", " << window;
        }
        EXPECT_GE(banners[0].Bottom(), ScreenRectOf(*duel, "lanesClearance").Top())
            << "the first in the top bar, " << window;
        for (const char* name : { "profileName", "leaveButton" })
            EXPECT_FALSE(Overlap(banners[0], ScreenRectOf(*duel, name))) << "the first, " << name << ", " << window;
    }
}

/// "A bounty target appeared!" in a duel goes down off the lanes: it went up into the top bar, the nearer free band,
/// where it hid the wave, its timer and half of the player's name while it showed. It stands over the spells, under
/// the board's coins and buttons, whose mark follows the board's own layout.
TEST_F(DuelHudTest, TheBountyNoticeStandsOverTheSpellsOffTheTopBar)
{
    const Engine::Ref<Engine::Node> duel = BuildAsRoot("battle/scenes/Dungeon - PvP");
    ASSERT_TRUE(duel);
    const auto notice = Build("toasts/Toast_Default02");
    ASSERT_TRUE(notice);
    const auto toast = notice->GetComponent<ToastBase>();
    ASSERT_TRUE(toast && toast->IsQueueType());
    for (const auto& [width, height] : PhoneWindows) {
        ShowIn(width, height);
        const std::string window = std::to_string(width) + "x" + std::to_string(height);
        const float canvas = std::min(static_cast<float>(width) / 1080, static_cast<float>(height) / 1920);
        std::vector<Engine::Rect> marks, downward;
        for (const Engine::Ref<ToastClearance>& mark : ToastClearance::Active()) {
            if (mark->BannersOver())
                continue; // it has a layer of its own, as the battle's banners do
            marks.push_back(mark->ScreenRect());
            if (mark->SendsNoticesDown())
                downward.push_back(mark->ScreenRect());
        }
        const Engine::Rect rest = ScreenRectOf(*notice, "banner");
        const float centre
            = ToastClearance::ClearHeight(rest, marks, 0, static_cast<float>(height), 12 * canvas, downward);
        const Engine::Rect moved { rest.x, centre - rest.height * 0.5f, rest.width, rest.height };
        for (const char* name :
            { "wavePanel", "myProfile", "lanesClearance", "coinText", "bountyButton", "summonButton", "miningButton" })
            EXPECT_FALSE(Overlap(moved, ScreenRectOf(*duel, name))) << name << ", " << window;
        EXPECT_TRUE(Overlap(moved, ScreenRectOf(*duel, "spellBoard"))) << window;
        EXPECT_GE(moved.Bottom(), 0) << window;
    }
}

/// A curse between two lanes shows in the top bar above the lanes, as a summon does: taller than the bar, it was put
/// under the lanes instead, where its players' names hung over the board's "Bounty" and "Gamble" labels.
TEST_F(DuelHudTest, TheCurseBannerFitsTheTopBarAboveTheLanes)
{
    const Engine::Ref<Engine::Node> duel = BuildAsRoot("battle/scenes/Dungeon - PvP");
    ASSERT_TRUE(duel);
    const auto curse = Build("toasts/Toast_PvPAttack");
    ASSERT_TRUE(curse);
    for (const auto& [width, height] : PhoneWindows) {
        ShowIn(width, height);
        const std::string window = std::to_string(width) + "x" + std::to_string(height);
        const float canvas = std::min(static_cast<float>(width) / 1080, static_cast<float>(height) / 1920);
        const Engine::Rect lanes = ScreenRectOf(*duel, "lanesClearance");
        const Engine::Rect banner = ScreenRectOf(*curse, "banner");
        EXPECT_LE(banner.height + 12 * canvas, static_cast<float>(height) - lanes.Top()) << window;
        const Engine::Rect shown = StackedBanners(banner, width, height, 1).front();
        for (const char* name : { "profileName", "leaveButton" })
            EXPECT_FALSE(Overlap(shown, ScreenRectOf(*duel, name))) << name << ", " << window;
        for (const char* name : { "attackerNameText", "defenderNameText", "useDebuffText" }) {
            const Engine::Rect part = ScreenRectOf(*curse, name);
            EXPECT_TRUE(part.Bottom() >= banner.Bottom() && part.Top() <= banner.Top()) << name << ", " << window;
        }
    }
}

/// A lane's card keeps its player's name and hearts inside itself: they ran past its right end, under the next lane's
/// card, which cut the end of a long name off.
TEST_F(DuelHudTest, ALanesCardKeepsTheNameAndHeartsInside)
{
    const DuelSessionScope duel(7);
    const auto card = Build("ui/battle/pvp/PvPUserInfo");
    card->GetComponent<UI_PvPUserInfoController>()->Setup(1, "", "Player9208");
    ShowIn(540, 960);
    const Engine::Rect whole = card->GetComponent<Engine::UI::RectTransform>()->ScreenRect();
    for (const char* name : { "pvpUserName", "pvpUserHearts" }) {
        const Engine::Rect part = ScreenRectOf(*card, name);
        EXPECT_TRUE(part.Left() >= whole.Left() && part.Right() <= whole.Right()) << name;
        EXPECT_TRUE(part.Bottom() >= whole.Bottom() && part.Top() <= whole.Top()) << name;
        EXPECT_FALSE(Overlap(part, ScreenRectOf(*card, "pvpUserPortrait"))) << name;
    }
    EXPECT_FALSE(Overlap(ScreenRectOf(*card, "pvpUserName"), ScreenRectOf(*card, "pvpUserHearts")));
}

/// The tag that a rival's card wears while his game is gone from the match, "away" then "bot", fits on the card's top
/// edge at its size in both languages, within the card's width and above its name.
TEST_F(DuelHudTest, ARivalsAwayAndBotTagsFitAboveTheName)
{
    const DuelSessionScope duel(7);
    const auto card = Build("ui/battle/pvp/PvPUserInfo");
    card->GetComponent<UI_PvPUserInfoController>()->Setup(1, "", "Marrow Finch");
    Find(*card, "pvpLaneMark")->SetActive(true);
    ForEachLanguageAndWindow([&](const ELocalization, const int, const int, const std::string& where) {
        const Engine::Rect whole = card->GetComponent<Engine::UI::RectTransform>()->ScreenRect();
        const Engine::Rect tag = ScreenRectOf(*card, "pvpLaneMark");
        EXPECT_TRUE(tag.Left() >= whole.Left() && tag.Right() <= whole.Right()) << where;
        const auto name = Find(*card, "pvpUserName");
        const auto written = name->GetComponent<Engine::UI::Label>()->LayoutInfo();
        ASSERT_TRUE(written) << where;
        const Engine::Rect box = ScreenRectOf(*card, "pvpUserName");
        const float scale = box.height / name->GetComponent<Engine::UI::RectTransform>()->GetRect().height;
        EXPECT_GE(tag.Bottom(), box.Top() - written->Y * scale) << where;
        for (const char* text : { "pvpLaneAwayText", "pvpLaneBotText" }) {
            Find(*card, "pvpLaneAwayText")->SetActive(text == std::string_view("pvpLaneAwayText"));
            Find(*card, "pvpLaneBotText")->SetActive(text == std::string_view("pvpLaneBotText"));
            Tick();
            const auto label = Find(*card, text)->GetComponent<Engine::UI::Label>();
            const auto layout = label->LayoutInfo();
            EXPECT_TRUE(layout && layout->Fits && layout->LineCount == 1 && layout->FontSize == label->FontSize())
                << label->ShownText() << " at " << where;
        }
    });
}

/// Every name the game gives a duel's player shows whole on his lane's card at the least text size: the duel's bot
/// personas, the bot names of the table and a new account's "Player" and four digits. Beside the portrait the name
/// had 166 units, and most personas ("Saffron Gale", "Marrow Finch") showed cut after a few letters. The card stays
/// no wider than a lane (230 units of the 1080 × 1920 canvas), clear of the next lane's card.
TEST_F(DuelHudTest, ALanesCardShowsEveryNameTheGameGivesWhole)
{
    const auto content = MorvaneSourceDir() / "content";
    std::vector<std::string> names;
    for (const BotProfileData& persona : BotProfileResolver::LoadAsset(content)._pvpProfileCollection._profiles)
        names.push_back(persona._nickname);
    const auto tables = SpecDataManager::LoadBuiltIn(content / "tables");
    for (const BotNicknameData& row : tables->GetSpecData<SpecData_BotNickname>()->datas)
        names.push_back(row.Nickname);
    for (const char digit : std::string_view("0123456789abcdef"))
        names.push_back("Player" + std::string(4, digit));
    ASSERT_GT(names.size(), 16u);

    const DuelSessionScope duel(7);
    const auto card = Build("ui/battle/pvp/PvPUserInfo");
    const auto label = Find(*card, "pvpUserName")->GetComponent<Engine::UI::Label>();
    for (const auto& [width, height] : PhoneWindows) {
        ShowIn(width, height);
        const float canvas = std::min(static_cast<float>(width) / 1080, static_cast<float>(height) / 1920);
        EXPECT_LE(card->GetComponent<Engine::UI::RectTransform>()->ScreenRect().width, 230 * canvas);
        for (const std::string& name : names) {
            card->GetComponent<UI_PvPUserInfoController>()->Setup(1, "", name);
            Ticks(5); // the box takes its width in the frame's layout
            EXPECT_EQ(label->Text(), name) << width << "x" << height;
            EXPECT_GE(label->LayoutInfo()->FontSize, 28.0f) << name;
            EXPECT_EQ(label->LayoutInfo()->LineCount, 1) << name;
        }
    }
}

} // namespace
} // namespace Morvane::Template::Testing
