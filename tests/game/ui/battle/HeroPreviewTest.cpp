#include "HudFixture.h"
#include "engine/ui/Selectable.h"
#include "game/battle/rules/economy/InGameSpellWeightSetting.h"
#include "game/player/hero/UserHeroModel.h"
#include "game/player/models/UserInGameModel.h"
#include "game/ui/battle/UI_HeroPreviewController.h"
#include "game/ui/battle/UI_HeroPreviewSlotView.h"

#include <gtest/gtest.h>

namespace Morvane::Template {
namespace {

// With the shipped grade weights (Common 1, UnCommon 2): Fizzy Bear (21600) needs 100001, 100002 (UnCommon), 100007;
// Quill Ronin (20400) 100007, 100002, 100007; Trick Ghost (20300) 100014 (UnCommon), 100007, 100002; Emberling
// (21400) 100002, 100001, 100008 (UnCommon).
constexpr int FizzyBear = 21600;
constexpr int QuillRonin = 20400;
constexpr int TrickGhost = 20300;
constexpr int Emberling = 21400;

/// The battle HUD's hero preview on the shipped tables, weights and pool, for a player who owns four heroes.
class HeroPreviewTest : public Testing::HudFixture {
protected:
    void SetUp() override
    {
        HudFixture::SetUp();
        UseUserData();
        UseHeroSummoning();
        for (const int hero : { FizzyBear, QuillRonin, TrickGhost, Emberling })
            userData->UserHeroModel()->PurchaseHero(hero);
        inGame = userData->UserInGameModel();
        hud = Build("ui/battle/BattleHud");
        preview = Find(*hud, "heroPreview")->GetComponent<UI_HeroPreviewController>();
        preview->OnRecipeFocusRequested.Subscribe(log.Get(), &Testing::RecipeLog::Focus);
        Ticks(10);
    }
    void TearDown() override
    {
        Ticks(2);
        HudFixture::TearDown();
    }
    void Hold(std::initializer_list<int> spells) const
    {
        for (const int spell : spells)
            inGame->AddSpell(spell, false);
    }
    Engine::Ref<UI_HeroPreviewSlotView> SlotOf(int hero) const
    {
        for (const auto& slot : preview->Slots())
            if (slot->GetNode().IsActiveSelf() && slot->HeroIndex() == hero)
                return slot;
        return {};
    }
    void Tap(int hero) const
    {
        SlotOf(hero)->GetNode().FindChild("previewButton")->GetComponent<Engine::UI::Button>()->Clicked().Raise();
    }

    Engine::Ref<UserInGameModel> inGame;
    Engine::Ref<Engine::Node> hud;
    Engine::Ref<UI_HeroPreviewController> preview;
};

TEST_F(HeroPreviewTest, TheStripShowsTheThreeOwnedHeroesFurthestAlongFromHalfWayOn)
{
    ASSERT_EQ(preview->Slots().size(), 3u);
    EXPECT_TRUE(preview->DisplayedHeroes().empty());
    Hold({ 100007 }); // Quill Ronin at 1 of 4 is below half way
    EXPECT_TRUE(preview->DisplayedHeroes().empty());
    Hold({ 100007 }); // 2 of 4
    EXPECT_EQ(preview->DisplayedHeroes(), (std::vector<int> { QuillRonin }));
    EXPECT_FALSE(preview->Slots()[1]->GetNode().IsActiveSelf());
    Hold({ 100001, 100002 }); // Quill Ronin and Fizzy Bear 100, Trick Ghost and Emberling 60: the last left out
    Ticks(30); // the pops of those that came in on the way
    EXPECT_EQ(preview->DisplayedHeroes(), (std::vector<int> { QuillRonin, FizzyBear, TrickGhost }));
    EXPECT_TRUE(SlotOf(FizzyBear)->IsReady());
    EXPECT_TRUE(Shown(SlotOf(FizzyBear)->GetNode(), "previewReady"));
    EXPECT_FALSE(Shown(SlotOf(FizzyBear)->GetNode(), "previewProgress"));
    EXPECT_EQ(TextOf(SlotOf(TrickGhost)->GetNode(), "previewProgress"), "60%");
    // Emberling completes and enters: it pops, the heroes that stay do not, wherever they now stand.
    Hold({ 100008 });
    EXPECT_EQ(preview->DisplayedHeroes(), (std::vector<int> { QuillRonin, Emberling, FizzyBear }));
    Ticks(3);
    EXPECT_GT(SlotOf(Emberling)->GetNode().LocalScale().x, 1.0f);
    EXPECT_FLOAT_EQ(SlotOf(FizzyBear)->GetNode().LocalScale().x, 1.0f);
    Ticks(30);
    EXPECT_FLOAT_EQ(SlotOf(Emberling)->GetNode().LocalScale().x, 1.0f);
}

TEST_F(HeroPreviewTest, OneMaterialPanelIsOpenAtATimeAndItsRecipeGoesToTheBoard)
{
    Hold({ 100007, 100002 }); // Quill Ronin 75, Fizzy Bear 75, Trick Ghost 60
    Tap(QuillRonin);
    Ticks(3);
    ASSERT_EQ(SlotOf(QuillRonin)->MaterialSlots().size(), 2u);
    EXPECT_EQ(TextOf(*SlotOf(QuillRonin)->MaterialSlots()[0], "materialCount"), "1/2");
    EXPECT_EQ(TextOf(*SlotOf(QuillRonin)->MaterialSlots()[1], "materialCount"), "1/1");
    // A spell change rebuilds the open list in place.
    Hold({ 100007 });
    Ticks(3);
    EXPECT_TRUE(SlotOf(QuillRonin)->IsPanelOpen());
    EXPECT_EQ(TextOf(*SlotOf(QuillRonin)->MaterialSlots()[0], "materialCount"), "2/2");
    log->focus.clear();
    Tap(TrickGhost);
    Ticks(3);
    EXPECT_FALSE(SlotOf(QuillRonin)->IsPanelOpen());
    EXPECT_TRUE(SlotOf(TrickGhost)->IsPanelOpen());
    EXPECT_EQ(log->focus, (std::vector<std::vector<int32_t>> { {}, { 100014, 100007, 100002 } }));
    // Trick Ghost completes and moves to the front: its old slot shows another hero, so the panel closes.
    Hold({ 100014 });
    Ticks(3);
    EXPECT_EQ(preview->DisplayedHeroes().front(), TrickGhost);
    EXPECT_FALSE(SlotOf(TrickGhost)->IsPanelOpen());
    EXPECT_TRUE(log->focus.back().empty());
}

TEST_F(HeroPreviewTest, AReadyHeroIsSummonedWithOneTapThroughTheSameChecks)
{
    Hold({ 100001, 100002, 100007 });
    ASSERT_TRUE(SlotOf(FizzyBear)->IsReady());
    Tap(FizzyBear); // no map holds a free cell for the player here
    EXPECT_EQ(toasts->keys, (std::vector<std::string> { "toast_field_full" }));
    EXPECT_FALSE(SlotOf(FizzyBear)->IsPanelOpen());
    EXPECT_EQ(inGame->GetSpellByIndex(100001)->_drawCount, 1);
}

} // namespace
} // namespace Morvane::Template
