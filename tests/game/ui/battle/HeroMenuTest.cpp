#include "HudFixture.h"
#include "engine/device/DataFolder.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "game/battle/rules/economy/InGameSpellWeightSetting.h"
#include "game/player/hero/UserHeroModel.h"
#include "game/player/models/UserInGameModel.h"
#include "game/tables/spell/SpecData_Spell.h"
#include "game/ui/battle/HeroBookmarkStore.h"
#include "game/ui/battle/HeroMaterialProgressCalculator.h"
#include "game/ui/battle/UI_MenuBoardController.h"
#include "game/ui/battle/UI_MenuHeroController.h"
#include "game/ui/battle/UI_MenuHeroSlotView.h"

#include <gtest/gtest.h>

namespace Morvane::Template {
namespace {

// Shipped heroes and spells: Fizzy Bear (21600) needs 100001 (Common), 100002 (UnCommon), 100007 (Common); Quill
// Ronin (20400) needs 100007 twice and 100002; Professor Hoot (20700) needs 100003 (Rare) three times.
constexpr int FizzyBear = 21600;
constexpr int QuillRonin = 20400;
constexpr int ProfessorHoot = 20700;

/// The battle HUD on the shipped tables and grade weights with the real pool; the hero menu is opened as its tab
/// opens it, for a player who owns Fizzy Bear and Quill Ronin.
class HeroMenuTest : public Testing::HudFixture {
protected:
    void SetUp() override
    {
        HudFixture::SetUp();
        UseUserData();
        UseHeroSummoning();
        userData->UserHeroModel()->PurchaseHero(FizzyBear);
        userData->UserHeroModel()->PurchaseHero(QuillRonin);
        inGame = userData->UserInGameModel();
    }
    void TearDown() override
    {
        Ticks(2);
        HudFixture::TearDown();
    }
    void OpenHud()
    {
        hud = Build("ui/battle/BattleHud");
        board = Find(*hud, "menuBoard")->GetComponent<UI_MenuBoardController>();
        board->OnRecipeFocusRequested.Subscribe(log.Get(), &Testing::RecipeLog::Focus);
        board->OnBookmarkRecipeChanged.Subscribe(log.Get(), &Testing::RecipeLog::Bookmark);
        menu = Find(*hud, "heroPanel")->GetComponent<UI_MenuHeroController>();
        Ticks(30);
        board->OpenMenu(1);
        Ticks(3);
    }
    Engine::Ref<UI_MenuHeroSlotView> SlotOf(int hero) const
    {
        for (const auto& slot : menu->Slots())
            if (slot->HeroIndex() == hero)
                return slot;
        return {};
    }
    void Tap(int hero) const
    {
        SlotOf(hero)->GetNode().FindChild("heroSlotButton")->GetComponent<Engine::UI::Button>()->Clicked().Raise();
    }
    /// The heroes in the order the menu shows them, the first n.
    std::vector<int> ShownOrder(size_t n) const
    {
        std::vector<int> order;
        const Engine::Node& row = *menu->Slots().front()->GetNode().Parent();
        for (size_t i = 0; i < row.ChildCount() && order.size() < n; ++i)
            order.push_back(row.Child(i)->GetComponent<UI_MenuHeroSlotView>()->HeroIndex());
        return order;
    }

    Engine::Ref<UserInGameModel> inGame;
    Engine::Ref<Engine::Node> hud;
    Engine::Ref<UI_MenuBoardController> board;
    Engine::Ref<UI_MenuHeroController> menu;
};

TEST_F(HeroMenuTest, ProgressWeighsEachCopyByItsGradeCapsAtTheNeedAndTruncates)
{
    const auto spells = tables->GetSpecData<SpecData_Spell>();
    auto custom = Engine::New<InGameSpellWeightSetting>();
    HeroMaterialProgressCalculator calculator(spells, Engine::Ref<InGameSpellWeightSetting>(custom), inGame);
    // A, A, B with weights 10 and 30: one A of two is 10 of 50.
    custom->SetWeight(ESpellGrade::Common, 10);
    custom->SetWeight(ESpellGrade::UnCommon, 30);
    const std::vector<int> recipe { 100001, 100001, 100002 };
    EXPECT_EQ(calculator.CalculateProgress(recipe), 0);
    inGame->AddSpell(100001, false);
    EXPECT_EQ(calculator.CalculateProgress(recipe), 20);
    for (int i = 0; i < 2; ++i)
        inGame->AddSpell(100001, false); // three held count as two
    EXPECT_EQ(calculator.CalculateProgress(recipe), 40);
    std::vector<SpellMaterialInfo> materials { { 1, ESpellGrade::Mythic, 9, 9 } };
    calculator.CollectMaterials(recipe, materials);
    ASSERT_EQ(materials.size(), 2u);
    EXPECT_EQ(materials[0].SpellIndex, 100001);
    EXPECT_EQ(materials[0].Grade, ESpellGrade::Common);
    EXPECT_EQ(materials[0].OwnedCount, 2);
    EXPECT_EQ(materials[0].RequiredCount, 2);
    EXPECT_EQ(materials[1].SpellIndex, 100002);
    EXPECT_EQ(materials[1].OwnedCount, 0);
    EXPECT_EQ(materials[1].RequiredCount, 1);
    // 199 of 200 collected is 99, never rounded up to a complete recipe.
    custom->SetWeight(ESpellGrade::Common, 199);
    custom->SetWeight(ESpellGrade::UnCommon, 1);
    EXPECT_EQ(calculator.CalculateProgress({ 100001, 100002 }), 99);
    // Grades without a weight and spells without a row count nothing.
    EXPECT_EQ(calculator.CalculateProgress({ 100003, 999999 }), 0);
}

TEST_F(HeroMenuTest, SlotsShowProgressAndSortReadyOwnedHeroesFirstAndLockedOnesLast)
{
    for (const int spell : { 100001, 100002, 100007, 100003, 100003, 100003 })
        inGame->AddSpell(spell, false);
    OpenHud();
    ASSERT_EQ(menu->Slots().size(), 19u);
    // Fizzy Bear is complete; Quill Ronin lacks its second 100007 (weights 1, 1, 2 of 4 held: 3 of 4).
    EXPECT_EQ(ShownOrder(2), (std::vector<int> { FizzyBear, QuillRonin }));
    EXPECT_TRUE(SlotOf(FizzyBear)->IsReady());
    EXPECT_EQ(TextOf(SlotOf(FizzyBear)->GetNode(), "heroSlotCount"), "100%");
    EXPECT_FALSE(SlotOf(QuillRonin)->IsReady());
    EXPECT_EQ(TextOf(SlotOf(QuillRonin)->GetNode(), "heroSlotCount"), "75%");
    // Professor Hoot has all its materials but is not owned: locked, no percentage, after the owned heroes.
    const Engine::Node& hoot = SlotOf(ProfessorHoot)->GetNode();
    EXPECT_FALSE(SlotOf(ProfessorHoot)->IsReady());
    EXPECT_TRUE(Shown(hoot, "heroSlotLocked"));
    EXPECT_FALSE(Shown(hoot, "heroSlotCount"));
    EXPECT_GE(hoot.SiblingIndex(), 2u);
    // A spell change redraws the slots in place; the order waits for the next opening.
    inGame->AddSpell(100007, false);
    EXPECT_TRUE(SlotOf(QuillRonin)->IsReady());
    EXPECT_EQ(TextOf(SlotOf(QuillRonin)->GetNode(), "heroSlotCount"), "100%");
}

TEST_F(HeroMenuTest, TheRowIsDraggedSidewaysToItsLastSlot)
{
    OpenHud();
    const Engine::Ref<Engine::Node> scroll = Find(*hud, "heroScroll");
    const Engine::Node& row = *menu->Slots().front()->GetNode().Parent();
    const auto lastSlot = [&] { return row.Child(row.ChildCount() - 1)->GetComponent<Engine::UI::RectTransform>(); };
    const auto view = scroll->GetComponent<Engine::UI::RectTransform>()->ScreenRect();
    ASSERT_GT(lastSlot()->ScreenRect().Left(), view.Right()); // the row is wider than the menu
    for (int i = 0; i < 12 && lastSlot()->ScreenRect().Right() > view.Right() + 1; ++i) {
        const glm::vec2 from = Engine::UI::EventSystem::ScreenCenter(*scroll);
        ASSERT_TRUE(Engine::UI::EventSystem::Drag(*scroll, from - glm::vec2(view.width * 0.6f, 0)).tapped);
        Ticks(2);
    }
    EXPECT_LE(lastSlot()->ScreenRect().Right(), view.Right() + 1);
    EXPECT_GE(lastSlot()->ScreenRect().Left(), view.Left());
}

TEST_F(HeroMenuTest, AFirstTapSelectsAndAsksForTheRecipeAndASecondTapTriesTheSummon)
{
    for (const int spell : { 100001, 100002, 100007 })
        inGame->AddSpell(spell, false);
    OpenHud();
    log->focus.clear();
    Tap(QuillRonin);
    Tap(FizzyBear);
    EXPECT_EQ(menu->FocusedHeroIndex(), FizzyBear);
    EXPECT_FALSE(SlotOf(QuillRonin)->IsSelected());
    EXPECT_TRUE(SlotOf(FizzyBear)->IsSelected());
    EXPECT_TRUE(Shown(SlotOf(FizzyBear)->GetNode(), "heroSlotReady"));
    EXPECT_EQ(
        log->focus, (std::vector<std::vector<int32_t>> { { 100007, 100002, 100007 }, { 100001, 100002, 100007 } }));
    EXPECT_TRUE(toasts->keys.empty());
    // No map holds a free cell for the player here: the attempt fails and keeps the selection and highlight.
    Tap(FizzyBear);
    EXPECT_EQ(toasts->keys, (std::vector<std::string> { "toast_field_full" }));
    EXPECT_EQ(menu->FocusedHeroIndex(), FizzyBear);
    EXPECT_EQ(log->focus.size(), 2u);
    EXPECT_EQ(inGame->GetSpellByIndex(100001)->_drawCount, 1);
    // A hero the player does not own is refused first.
    Tap(ProfessorHoot);
    Tap(ProfessorHoot);
    EXPECT_EQ(toasts->keys.back(), "toast_hero_locked");
    // Closing the menu withdraws the selection and the recipe.
    board->CloseMenuImmediate();
    Ticks(1);
    EXPECT_EQ(menu->FocusedHeroIndex(), -1);
    EXPECT_TRUE(log->focus.back().empty());
}

// A finger on the hero's face means the hero: only the corner around the star bookmarks it.
TEST_F(HeroMenuTest, ATapOnTheHerosFaceTakesTheHeroAndOneOnTheStarTheBookmark)
{
    OpenHud();
    Engine::UI::Canvas::ForceUpdateCanvases();
    const Engine::Node& slot = SlotOf(FizzyBear)->GetNode();
    const Engine::Rect face = ScreenRectOf(slot, "heroSlotIcon");
    const Engine::Rect star = ScreenRectOf(slot, "heroSlotBookmarkIcon");
    const auto front = [](glm::vec2 at) {
        const std::vector<Engine::UI::UiRaycastHit> hits = Engine::UI::EventSystem::RaycastAll(at);
        return hits.empty() || !hits.front().node ? std::string() : hits.front().node->Name();
    };
    for (const glm::vec2 at : { face.Center(), glm::vec2(face.Center().x, face.Top() - face.height / 4),
             glm::vec2(face.Right() - face.width / 4, face.Center().y) })
        EXPECT_EQ(front(at), "heroSlotButton") << at.x << ", " << at.y;
    EXPECT_EQ(front(star.Center()), "heroSlotBookmark");
}

TEST_F(HeroMenuTest, TheBookmarkTogglesIsStoredAtOnceAndComesBackInTheNextMatch)
{
    HeroBookmarkStore().Save(123456); // no hero of the menu: ignored and left as stored
    OpenHud();
    EXPECT_EQ(menu->BookmarkedHeroIndex(), HeroBookmarkStore::NONE);
    EXPECT_EQ(HeroBookmarkStore().Load(), 123456);
    ASSERT_FALSE(log->bookmark.empty());
    EXPECT_TRUE(log->bookmark.back().empty());
    const auto bookmark = [&](int hero) {
        Find(SlotOf(hero)->GetNode(), "heroSlotBookmark")->GetComponent<Engine::UI::Button>()->Clicked().Raise();
    };
    bookmark(QuillRonin);
    EXPECT_EQ(HeroBookmarkStore().Load(), QuillRonin);
    EXPECT_FALSE(Engine::DataFolder::Current().Preferences().HasUnsavedChanges());
    EXPECT_EQ(log->bookmark.back(), (std::vector<int32_t> { 100007, 100002, 100007 }));
    const auto iconOf = [&](int hero) {
        return Find(SlotOf(hero)->GetNode(), "heroSlotBookmarkIcon")->GetComponent<Engine::UI::Image>()->SpriteKey();
    };
    EXPECT_EQ(iconOf(QuillRonin), "ui/battle/star");
    EXPECT_EQ(iconOf(FizzyBear), "ui/battle/bookmark_off");
    // The next battle's menu starts with it.
    hud->Destroy();
    Ticks(2);
    OpenHud();
    EXPECT_EQ(menu->BookmarkedHeroIndex(), QuillRonin);
    EXPECT_EQ(log->bookmark.back(), (std::vector<int32_t> { 100007, 100002, 100007 }));
    bookmark(QuillRonin);
    EXPECT_EQ(HeroBookmarkStore().Load(), HeroBookmarkStore::NONE);
    EXPECT_TRUE(log->bookmark.back().empty());
}

} // namespace
} // namespace Morvane::Template
