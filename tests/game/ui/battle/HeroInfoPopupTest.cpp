#include "HudFixture.h"
#include "game/battle/rules/stats/StatCalculator.h"
#include "game/battle/units/common/UnitInfo.h"
#include "game/player/hero/UserHeroModel.h"
#include "game/player/models/UserInGameModel.h"
#include "game/ui/battle/UI_InGameHeroInfoPopupController.h"
#include "game/ui/battle/UI_InGameHeroInfoPopupView.h"
#include "game/ui/battle/UI_InGameSkillSlot.h"

#include <gtest/gtest.h>
#include <stdexcept>

namespace Morvane::Template {
namespace {

// Forgeheart (20100): attack 40, cooldown 1.0; skills 100019 (its ultimate, on cooldown) and 100020 from the start,
// 100021 (passive) from level 5, 100022 from 10 and 100023 from 15.
constexpr int Forgeheart = 20100;

/// The hero info popup built from its template over the shipped tables, the player's models and the real stat
/// calculator.
class HeroInfoPopupTest : public Testing::HudFixture {
protected:
    void SetUp() override
    {
        HudFixture::SetUp();
        UseUserData();
        stats = StartStatCalculator();
        root = Build("popups/Popup_InGameInfo_Hero");
        Tick();
        popup = root->GetComponent<UI_InGameHeroInfoPopupController>();
        view = root->GetComponent<UI_InGameHeroInfoPopupView>();
    }
    void TearDown() override
    {
        root->Destroy();
        Ticks(1);
        stats->Disable();
        HudFixture::TearDown();
    }
    /// Each shown skill slot: its index and whether it is locked.
    std::vector<std::pair<int, bool>> ShownSkills() const
    {
        std::vector<std::pair<int, bool>> shown;
        for (const auto& slot : view->SkillSlots())
            if (slot->GetNode().IsActiveSelf())
                shown.emplace_back(slot->SkillIndex(), Shown(slot->GetNode(), "skillSlotLock"));
        return shown;
    }
    void TapSkill(size_t slot) const
    {
        view->SkillSlots()[slot]
            ->GetNode()
            .FindChild("skillSlotButton")
            ->GetComponent<Engine::UI::Button>()
            ->Clicked()
            .Raise();
    }

    /// Runs `check` (the window's width and height, and a text naming the window and language) with Trick Ghost's
    /// popup shown in each phone window, in English and in Korean: its skill text is the longest of the heroes a first
    /// hour meets.
    template <typename Check> void InEachWindowAndLanguage(Check check)
    {
        constexpr int TrickGhost = 20300;
        ForEachLanguageAndWindow([&](const ELocalization, const int width, const int height, const std::string& where) {
            popup->SetHeroData(TrickGhost, false, {}, -1, std::nullopt);
            Engine::UI::Canvas::ForceUpdateCanvases();
            check(width, height, where);
        });
    }

    Engine::Owned<StatCalculator> stats;
    Engine::Ref<Engine::Node> root;
    Engine::Ref<UI_InGameHeroInfoPopupController> popup;
    Engine::Ref<UI_InGameHeroInfoPopupView> view;
};

TEST_F(HeroInfoPopupTest, AMenuCardShowsTheHeroAtTheLocalLevelWithItsSkillsLockedUntilReached)
{
    popup->SetHeroData(Forgeheart, false, {}, -1, std::nullopt);
    EXPECT_EQ(TextOf(*root, "heroInfoName"), "Forgeheart");
    EXPECT_EQ(TextOf(*root, "heroInfoLevel"), "Lv.1");
    EXPECT_EQ(TextOf(*root, "heroInfoAttack"), "40");
    EXPECT_EQ(TextOf(*root, "heroInfoCooldown"), "1.0");
    EXPECT_FALSE(Shown(*root, "dimmer")); // the menu behind stays tappable
    EXPECT_EQ(ShownSkills(),
        (std::vector<std::pair<int, bool>> {
            { 100019, false }, { 100020, false }, { 100021, true }, { 100022, true }, { 100023, true } }));
    // The first unlocked skill is explained; any slot, locked or not, explains its own.
    EXPECT_EQ(TextOf(*root, "heroInfoSkillName"), "Hammer Swing");
    EXPECT_TRUE(Shown(*root, "heroInfoUltimate"));
    EXPECT_EQ(TextOf(*root, "heroInfoTriggerText"), "Cooldown");
    TapSkill(2);
    EXPECT_FALSE(Shown(*root, "heroInfoUltimate"));
    EXPECT_EQ(TextOf(*root, "heroInfoTriggerText"), "Passive");

    // At level 5 the passive opens; the slots are reused, not made again.
    userData->UserHeroModel()->PurchaseHero(Forgeheart);
    userData->UserHeroModel()->SetHeroLevel(Forgeheart, 5);
    const auto slots = view->SkillSlots();
    popup->SetHeroData(Forgeheart, false, {}, -1, std::nullopt);
    EXPECT_EQ(TextOf(*root, "heroInfoLevel"), "Lv.5");
    EXPECT_EQ(ShownSkills()[2], (std::pair<int, bool> { 100021, false }));
    EXPECT_EQ(view->SkillSlots(), slots);

    EXPECT_THROW(popup->SetHeroData(99, false, {}, -1, std::nullopt), std::out_of_range);
}

TEST_F(HeroInfoPopupTest, ABoardHeroFollowsItsLiveStatsUntilAnotherHeroIsShownOrItsStatsDie)
{
    auto unit = Engine::New<UnitInfo>();
    UnitStat stat;
    stat.Attack = 55;
    stat.CoolDown = 1.0f;
    unit->Initialize(stat);
    popup->SetHeroData(Forgeheart, true, Engine::Ref<UnitInfo>(unit), 0, std::nullopt);
    EXPECT_TRUE(Shown(*root, "dimmer")); // a tap beside the popup closes it
    EXPECT_EQ(TextOf(*root, "heroInfoAttack").substr(0, 2), "55");
    stat.Attack = 70;
    unit->SetBaseStat(stat);
    EXPECT_EQ(TextOf(*root, "heroInfoAttack").substr(0, 2), "70");

    // The menu card takes over: the board hero's changes no longer reach the popup.
    popup->SetHeroData(Forgeheart, false, {}, -1, std::nullopt);
    EXPECT_EQ(TextOf(*root, "heroInfoAttack"), "40");
    stat.Attack = 90;
    unit->SetBaseStat(stat);
    EXPECT_EQ(TextOf(*root, "heroInfoAttack"), "40");

    // A board hero whose stats are destroyed while shown falls back to the table's numbers.
    popup->SetHeroData(Forgeheart, true, Engine::Ref<UnitInfo>(unit), 0, std::nullopt);
    unit->DestroyImmediate();
    userData->UserInGameModel()->SetUpgradeLevel(EInGameUpgradeType::UpgradeHero, 1);
    EXPECT_EQ(TextOf(*root, "heroInfoAttack").substr(0, 2), "40");
}

/// With a bonus the attack reads on two lines, the bonus under the attack: both stay at a size that reads beside the
/// cooldown, where the one-line row shrank them to some two thirds of it.
TEST_F(HeroInfoPopupTest, AnAttackWithItsBonusReadsAsLargeAsTheCooldown)
{
    userData->UserInGameModel()->SetUpgradeLevel(EInGameUpgradeType::UpgradeHero, 3);
    popup->SetHeroData(Forgeheart, false, {}, -1, std::nullopt);
    ASSERT_NE(TextOf(*root, "heroInfoAttack").find("<br>"), std::string::npos) << TextOf(*root, "heroInfoAttack");
    for (const auto [width, height] : PhoneWindows) {
        ShowIn(width, height);
        const std::string where = WindowIn(width, height, ELocalization::En);
        const auto drawn = [&](const char* name) {
            const auto label = Find(*root, name)->GetComponent<Engine::UI::Label>();
            const auto layout = label->LayoutInfo();
            EXPECT_TRUE(layout->Fits) << name << ", " << where;
            return layout->FontSize;
        };
        EXPECT_GE(drawn("heroInfoAttack"), 0.9f * drawn("heroInfoCooldown")) << where;
    }
}

/// In Korean the popup keeps one word for each thing: a skill that comes each cooldown is tagged with the word of the
/// cooldown beside the attack and in the skill's own words (재사용 대기), where the tag said 쿨타임; and a lane is
/// 레인, as the duel and its search call it, where Emberwing's skills said "line" (라인).
TEST_F(HeroInfoPopupTest, KoreanSkillsNameTheCooldownAndTheLaneAsTheRestOfTheGame)
{
    setting->SetLanguage(ELocalization::Kr);
    popup->SetHeroData(Forgeheart, false, {}, -1, std::nullopt);
    EXPECT_EQ(TextOf(*root, "heroInfoTriggerText"), "재사용 대기");
    EXPECT_EQ(TextOf(*root, "heroInfoSkillDesc").rfind("재사용 대기시간마다", 0), 0u);

    constexpr int Emberwing = 21403; // skills 100092 (shadows over the lanes), 100094, 100095 (slows the lane), 100096
    popup->SetHeroData(Emberwing, false, {}, -1, std::nullopt);
    for (const size_t slot : { 0, 2 }) {
        TapSkill(slot);
        const std::string description = TextOf(*root, "heroInfoSkillDesc");
        EXPECT_NE(description.find("레인"), std::string::npos) << description;
        EXPECT_EQ(description.find("라인"), std::string::npos) << description;
    }
}

/// For a hero tapped on the board the popup stands clear of the hero and the buttons over it, above it where it fits,
/// else below it, inside the window all the same; a menu card puts it back where its template has it, above the menu.
TEST_F(HeroInfoPopupTest, ABoardHeroStaysInSightBesideThePopup)
{
    enum class Side { Either, Above, Below };
    struct Case {
        const char* what;
        float bottom, top; // the hero and its buttons, as fractions of the window's height from its bottom
        Side side; // where the popup must go, when only one side has room
    };
    const Case cases[] {
        { "a hero of the own board's upper row, its button under it", 0.49f, 0.64f, Side::Either },
        { "a hero of the own board's lower row", 0.42f, 0.56f, Side::Either },
        { "a hero of the partner's board", 0.68f, 0.82f, Side::Below },
        { "a hero by the window's bottom", 0.02f, 0.14f, Side::Above },
    };
    InEachWindowAndLanguage([&](int width, int height, const std::string& where) {
        const Engine::Rect atTemplate = ScreenRectOf(*root, "frame");
        const Engine::Rect window { 0, 0, float(width), float(height) };
        for (const Case& c : cases) {
            const Engine::Rect area { width * 0.2f, height * c.bottom, width * 0.2f, height * (c.top - c.bottom) };
            view->KeepClearOf(area);
            Engine::UI::Canvas::ForceUpdateCanvases();
            const Engine::Rect body = ScreenRectOf(*root, "frame");
            EXPECT_FALSE(Testing::Overlap(body, area)) << c.what << ", " << where;
            if (c.side != Side::Either)
                EXPECT_EQ(body.Bottom() >= area.Top(), c.side == Side::Above) << c.what << ", " << where;
            EXPECT_EQ(Engine::Intersect(body, window), body) << c.what << ", " << where;
        }
        // No room on either side: the side with more, inside the window.
        view->KeepClearOf(Engine::Rect { 0, height * 0.3f, float(width), height * 0.5f });
        Engine::UI::Canvas::ForceUpdateCanvases();
        EXPECT_EQ(Engine::Intersect(ScreenRectOf(*root, "frame"), window), ScreenRectOf(*root, "frame")) << where;
        view->KeepClearOf(std::nullopt);
        Engine::UI::Canvas::ForceUpdateCanvases();
        EXPECT_EQ(ScreenRectOf(*root, "frame"), atTemplate) << where;
    });
}

/// Given the boards around the hero, the popup keeps clear of the first of them it fits above or below, so that the
/// other heroes stay in sight too, and of the hero alone where the boards leave it no room.
TEST_F(HeroInfoPopupTest, ABoardHerosPopupKeepsClearOfTheBoardsWhereTheyLeaveRoom)
{
    struct Span {
        float bottom, top; // as fractions of the window's height from its bottom
    };
    struct Case {
        const char* what;
        Span hero;
        std::vector<Span> boards; // widest first
        Span clearOf;
    };
    const Span own { 0.46f, 0.64f };
    const Span both { 0.46f, 0.83f };
    const Case cases[] {
        { "a hero of the own board's upper row", { 0.5f, 0.64f }, { own }, own },
        { "a hero of the own board's lower row", { 0.46f, 0.58f }, { own }, own },
        { "a partner's hero, with the player's board under the partner's", { 0.7f, 0.83f }, { both, { 0.65f, 0.83f } },
            both },
        { "boards that leave no room", { 0.5f, 0.64f }, { { 0.1f, 0.95f } }, { 0.5f, 0.64f } },
    };
    InEachWindowAndLanguage([&](int width, int height, const std::string& where) {
        const auto rect = [&](Span span) {
            return Engine::Rect { width * 0.1f, height * span.bottom, width * 0.8f, height * (span.top - span.bottom) };
        };
        for (const Case& c : cases) {
            std::vector<Engine::Rect> boards;
            for (const Span board : c.boards)
                boards.push_back(rect(board));
            view->KeepClearOf(rect(c.hero), boards);
            Engine::UI::Canvas::ForceUpdateCanvases();
            const Engine::Rect body = ScreenRectOf(*root, "frame");
            EXPECT_FALSE(Testing::Overlap(body, rect(c.clearOf))) << c.what << ", " << where;
            EXPECT_EQ(Engine::Intersect(body, Engine::Rect { 0, 0, float(width), float(height) }), body)
                << c.what << ", " << where;
        }
    });
}

} // namespace
} // namespace Morvane::Template
