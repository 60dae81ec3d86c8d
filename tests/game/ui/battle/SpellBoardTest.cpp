/*
 * Checks the spell board from a tap, through the battle services, to the counts in the player's
 * model and back to the slot on the screen. Taps arrive by raising a click event, through the
 * event system, or as injected pointer input, depending on whether layout matters to the test. A
 * spell won by a summon or a merge is in the model at once but reaches its slot when its trail
 * lands, so those tests tick in between; copies added straight to the model show without that
 * wait. SlotOf and Draws give the two sides that are compared.
 */
#include "HudFixture.h"
#include "engine/input/Input.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "game/battle/rules/QuantumViewFrame.h"
#include "game/battle/rules/economy/ResourceSpendService.h"
#include "game/battle/rules/economy/SpellQuantumCallbacks.h"
#include "game/battle/rules/session/LocalPlayerSlotResolver.h"
#include "game/battle/rules/session/QuantumSessionService.h"
#include "game/core/channels/TrailEffectEventChannel.h"
#include "game/core/resource/PoolManager.h"
#include "game/player/models/UserInGameModel.h"
#include "game/tables/ingame/SpecData_InGameInfo.h"
#include "game/tables/spell/SpecData_Spell.h"
#include "game/tutorial/TutorialEventChannel.h"
#include "game/tutorial/TutorialStepData.h"
#include "game/ui/battle/SpellBoardFocusController.h"
#include "game/ui/battle/SpellChangeDeferralBuffer.h"
#include "game/ui/battle/UI_SpellBoardController.h"
#include "game/ui/battle/UI_SpellBoardSlotView.h"
#include "simulation/state/RuntimeConfig.h"

#include <gtest/gtest.h>

namespace Morvane::Template {
namespace {

using Engine::Ref;

/// A solo battle on the local runner with the shipped tables and the HUD: what the board shows follows the real
/// summon, merge and sale services and their trails.
class SpellBoardTest : public Testing::HudFixture {
protected:
    void SetUp() override
    {
        HudFixture::SetUp();
        UseUserData();
        SceneServiceLocator::Initialize();
        auto& scene = Engine::SceneManager::ActiveScene();
        session = scene.CreateRoot("session")->AddComponent<QuantumSessionService>();
        model = userData->UserInGameModel();
        // The header and the cost read the local model, which the battle keeps equal to the simulation's coins.
        model->SetCoin(1000);
        pool = scene.CreateRoot("pool")->AddComponent<PoolManager>();
        GlobalServiceLocator::Instance().Register<IPoolService>(static_cast<IPoolService*>(pool.Get()));
        spend = Engine::New<ResourceSpendService>(model);
        spend->Initialize();
        SceneServiceLocator::Instance()->Register<IResourceSpendService>(spend.Get());
        spells = tables->GetSpecData<SpecData_Spell>();
        auto node = scene.CreateRoot("spells");
        // The node stays inactive while the component is added and bound, then is switched on, so
        // whatever runs on activation already finds the model and the spell table.
        node->SetActive(false);
        node->AddComponent<SpellQuantumCallbacks>()->Bind(model, spells);
        node->SetActive(true);
        Channel<TrailEffectEventChannel>()->ResetState();
        auto start = session->StartLocalTutorialSession(
            [](RuntimeConfig& config) {
                config.Seed = 5;
                config.MaxLife = 10;
                config.WaveMaxWave = 1;
                // The time list and the spawn list hold one entry each to match the single wave;
                // the spawn entry keeps its default values.
                config.WaveTimes = { Fixed::FromInt(300) };
                config.WaveSpawnConfigs.resize(1);
                config.StartCoin = 1000;
                config.DefaultSummonCost = 10;
                config.SummonIncreaseCost = 5;
            },
            {});
        // The session needs a few ticks before the local player's slot is resolved, and the HUD is
        // built after that point. A failed assert here makes gtest skip the test body, yet
        // TearDown still runs.
        Ticks(6);
        ASSERT_TRUE(LocalPlayerSlotResolver::IsResolved());
        hud = Build("ui/battle/BattleHud");
        board = Find(*hud, "spellBoard")->GetComponent<UI_SpellBoardController>();
        Tick();
    }
    void TearDown() override
    {
        // Unregistered before it is disposed, so the locator never hands out a service that has
        // already shut down.
        SceneServiceLocator::Instance()->Unregister<IResourceSpendService>();
        spend->Dispose();
        HudFixture::TearDown();
    }
    Ref<UI_SpellBoardSlotView> SlotOf(int spellIndex) const
    {
        const auto spell = spells->GetSpellData(spellIndex);
        // The board counts grades from zero while the enum value is one higher: a Common spell
        // sits at index 0, the number the sale tests pass to OnSellClicked.
        return board->GetSlot(spell->SpellElement, static_cast<int>(spell->SpellGrade) - 1);
    }
    // Raises the click event directly, so the button's place on the screen and anything drawn over
    // it play no part.
    void TapSummon() const { Find(*hud, "summonButton")->GetComponent<Engine::UI::Button>()->Clicked().Raise(); }
    int Draws(int spellIndex) const
    {
        const auto held = model->GetSpellByIndex(spellIndex);
        // A spell the model has no entry for reads as 0, the same as one whose copies are all used
        // up.
        return held ? held->_drawCount : 0;
    }

    Ref<QuantumSessionService> session;
    Ref<PoolManager> pool;
    Ref<UserInGameModel> model;
    Engine::Owned<ResourceSpendService> spend;
    std::shared_ptr<SpecData_Spell> spells;
    Ref<Engine::Node> hud;
    Ref<UI_SpellBoardController> board;
};

TEST_F(SpellBoardTest, ASummonedSpellShowsWhenItsTrailLands)
{
    const auto info = tables->GetSpecData<SpecData_InGameInfo>()->GetData();
    EXPECT_EQ(TextOf(*hud, "costText"), std::to_string(info->DefaultSummonCost));
    TapSummon();
    ASSERT_EQ(model->GetAllSpells().size(), 1u);
    const int summoned = model->GetAllSpells()[0]._spellIndex;
    const auto slot = SlotOf(summoned);
    EXPECT_FALSE(slot->IsActive()); // the model holds it, the board waits for the trail
    // The price follows the summon at once, one increase step up from the default, while the slot
    // is still waiting.
    EXPECT_EQ(TextOf(*hud, "costText"), std::to_string(info->DefaultSummonCost + info->SummonIncreaseCost));
    Ticks(70);
    EXPECT_TRUE(slot->IsActive());
    EXPECT_EQ(slot->CurrentDrawCount(), 1);
    EXPECT_TRUE(slot->IsCooldownActive());
    // The landing must also clear the deferral buffer; an entry left in it would be a change still
    // held back from the board.
    EXPECT_TRUE(board->Deferral().Deferred().empty());
}

TEST_F(SpellBoardTest, TwoTapsOnASlotWithThreeCopiesMergeThemIntoTheNextGrade)
{
    const int source = spells->GetSpellByElementAndGrade(ESpellElement::Fire, ESpellGrade::Common)->SpellIndex;
    for (int i = 0; i < 3; ++i)
        model->AddSpell(source, true);
    const auto slot = SlotOf(source);
    EXPECT_EQ(slot->CurrentDrawCount(), 3);
    // The first tap takes the focus. The second, on a focused slot with three copies, merges: all
    // three are used up, the focus goes and the slot turns inactive.
    slot->SlotButton()->Clicked().Raise();
    EXPECT_TRUE(slot->IsFocused());
    slot->SlotButton()->Clicked().Raise();
    EXPECT_FALSE(slot->IsFocused());
    EXPECT_EQ(Draws(source), 0);
    EXPECT_FALSE(slot->IsActive());
    int result = 0;
    // The test does not fix which spell comes out, so it looks for the one that has copies. The
    // count is checked because an entry may stay in the list with a count of 0.
    for (const auto& held : model->GetAllSpells())
        if (held._drawCount > 0)
            result = held._spellIndex;
    ASSERT_NE(result, 0);
    EXPECT_GT(spells->GetSpellData(result)->SpellGrade, ESpellGrade::Common);
    EXPECT_FALSE(SlotOf(result)->IsActive()); // until its trail lands
    Ticks(60);
    EXPECT_TRUE(SlotOf(result)->IsActive());
}

TEST_F(SpellBoardTest, ADoubleTapThatLandsInOneSlowFrameStillMerges)
{
    // A phone in a slow frame hands over both taps of a double tap at once: each is still a tap of its own.
    const int source = spells->GetSpellByElementAndGrade(ESpellElement::Water, ESpellGrade::Common)->SpellIndex;
    for (int i = 0; i < 3; ++i)
        model->AddSpell(source, true);
    const auto slot = SlotOf(source);
    // No tick runs between the two taps, so both reach the slot within one frame. If they were
    // folded into one, the slot would end up focused with its three copies intact.
    ASSERT_TRUE(Engine::UI::EventSystem::Tap(slot->GetNode()).tapped);
    ASSERT_TRUE(Engine::UI::EventSystem::Tap(slot->GetNode()).tapped);
    Tick();
    EXPECT_EQ(Draws(source), 0);
    EXPECT_FALSE(slot->IsFocused());
}

TEST_F(SpellBoardTest, AnEmptySlotTakesTheFocusAndASecondTapDropsIt)
{
    // Nothing is added to this slot first, so it has no copies to sell or merge, and the second
    // tap has no action to take but dropping the focus.
    const auto slot = SlotOf(spells->GetSpellByElementAndGrade(ESpellElement::Water, ESpellGrade::Rare)->SpellIndex);
    slot->SlotButton()->Clicked().Raise();
    EXPECT_TRUE(slot->IsFocused());
    EXPECT_FALSE(Shown(slot->GetNode(), "sellButton"));
    slot->SlotButton()->Clicked().Raise();
    EXPECT_FALSE(slot->IsFocused());
}

TEST_F(SpellBoardTest, SellingOneCopyShowsTheSaleOnItsSlot)
{
    const int spell = spells->GetSpellByElementAndGrade(ESpellElement::Lightning, ESpellGrade::Common)->SpellIndex;
    model->AddSpell(spell, true);
    model->AddSpell(spell, true);
    const auto slot = SlotOf(spell);
    slot->SlotButton()->Clicked().Raise();
    ASSERT_TRUE(Shown(slot->GetNode(), "sellButton"));
    // The sale event is raised on the slot itself, with index 0 for Common, so this covers the
    // sale and not the button's touch area.
    slot->OnSellClicked.Raise(ESpellElement::Lightning, 0);
    Tick();
    EXPECT_EQ(pool->GetActiveCount("ui/toolkit/FloatingCurrency"), 1); // the coins of the sale float up
    EXPECT_EQ(Draws(spell), 1);
    EXPECT_EQ(slot->CurrentDrawCount(), 1);
    EXPECT_TRUE(slot->IsFocused()); // one copy left: still focused
    // Copies go from 2 to 1 to 0 over the two sales, and the focus is tied to the last step: it
    // survives the first sale and ends with the second.
    slot->OnSellClicked.Raise(ESpellElement::Lightning, 0);
    EXPECT_EQ(Draws(spell), 0);
    EXPECT_FALSE(slot->IsFocused()); // nothing left: the focus goes
}

TEST_F(SpellBoardTest, AMergeTheTutorialTeachesOffersNoSaleAndGivesItsResult)
{
    const int source = spells->GetSpellByElementAndGrade(ESpellElement::Fire, ESpellGrade::Common)->SpellIndex;
    const int taught = spells->GetSpellByElementAndGrade(ESpellElement::Fire, ESpellGrade::UnCommon)->SpellIndex;
    for (int i = 0; i < 3; ++i)
        model->AddSpell(source, true);
    const auto slot = SlotOf(source);
    slot->SlotButton()->Clicked().Raise();
    ASSERT_TRUE(Shown(slot->GetNode(), "sellButton"));
    auto lesson = std::make_shared<TutorialStepData>();
    lesson->StepIndex = 2;
    // Names the spell the merge has to give, which lets the test expect the Uncommon Fire spell
    // exactly instead of searching for a result.
    lesson->ForcedMergeResultSpellIndex = taught;
    const auto channel = Channel<TutorialEventChannel>();
    channel->StepStarted(lesson);
    EXPECT_TRUE(slot->IsFocused());
    EXPECT_FALSE(Shown(slot->GetNode(), "sellButton")); // already focused when the lesson began
    // Raised past the hidden button, to show that the sale itself is refused during the lesson and
    // not just its button taken away: all three copies stay.
    slot->OnSellClicked.Raise(ESpellElement::Fire, 0);
    EXPECT_EQ(Draws(source), 3);
    slot->SlotButton()->Clicked().Raise();
    EXPECT_EQ(Draws(source), 0);
    EXPECT_EQ(Draws(taught), 1);
    channel->StepCompleted(lesson);
    // The merge emptied the slot, and an empty slot offers no sale with or without a lesson. It
    // needs a copy again before the sell button can show that the restriction has ended.
    model->AddSpell(source, true);
    Ticks(60);
    slot->SlotButton()->Clicked().Raise();
    EXPECT_TRUE(Shown(slot->GetNode(), "sellButton"));
}

TEST_F(SpellBoardTest, AFocusedSlotsSellButtonTakesARealTapOnEveryLineAndStaysOnTheScreenClearOfItsMergeText)
{
    struct Case {
        ESpellElement element;
        ESpellGrade grade;
    };
    // The top line, a middle one and the last, at the board's two edges and in between.
    const Case cases[] = {
        { ESpellElement::Fire, ESpellGrade::Common },
        { ESpellElement::Water, ESpellGrade::Epic },
        { ESpellElement::Lightning, ESpellGrade::Rare },
        { ESpellElement::Lightning, ESpellGrade::Mythic },
    };
    // Two shapes at different sizes: 540 x 960 and 1080 x 1920 are both 9:16, while 720 x 960 is
    // the wider 3:4.
    const std::pair<int, int> windows[] = { { 540, 960 }, { 720, 960 }, { 1080, 1920 } };
    for (const auto& [width, height] : windows) {
        const auto screen = Engine::ScreenLayout::ForWindow(width, height);
        Engine::UI::Canvas::SetScreen(screen);
        // A tick after the screen change lets the layout settle before any rectangle is read.
        Tick();
        for (const Case& c : cases) {
            const int spell = spells->GetSpellByElementAndGrade(c.element, c.grade)->SpellIndex;
            // Two copies, so that one is left after the sale. That one keeps the slot focused, and
            // it is too few to merge, so the later tap on the slot drops the focus instead.
            model->AddSpell(spell, true);
            model->AddSpell(spell, true);
            const auto slot = SlotOf(spell);
            const std::string where = std::to_string(width) + " x " + std::to_string(height) + ", spell "
                + std::to_string(spell);
            ASSERT_TRUE(Engine::UI::EventSystem::Tap(slot->GetNode()).tapped) << where;
            Tick();
            ASSERT_TRUE(slot->IsFocused()) << where;
            const auto sell = slot->SellButtonRect();
            ASSERT_TRUE(sell && sell->GetNode().IsActiveInHierarchy()) << where;
            const Engine::Rect rect = sell->ScreenRect();
            // Measured against the viewport, not the window, because the viewport has an offset of
            // its own. The vertical axis points up: Bottom is the smaller value and Top the
            // larger.
            EXPECT_GE(rect.Left(), screen.viewportX) << where;
            EXPECT_GE(rect.Bottom(), screen.viewportY) << where;
            EXPECT_LE(rect.Right(), screen.viewportX + screen.viewportWidth) << where;
            EXPECT_LE(rect.Top(), screen.viewportY + screen.viewportHeight) << where;
            // Drawn over the line above, it stays clear of the tabs over the first line.
            for (const char* tab : { "bountyButton", "heroButton", "summonButton", "upgradeButton", "miningButton" })
                EXPECT_TRUE(
                    Engine::Intersect(rect, Find(*hud, tab)->GetComponent<Engine::UI::RectTransform>()->ScreenRect())
                        .IsEmpty())
                    << where << ": over " << tab;
            // Below a Mythic the merge text shows on its tag under the button, and the two stand apart.
            if (c.grade != ESpellGrade::Mythic) {
                const auto mergeTag = Find(slot->GetNode(), "mergeTag");
                ASSERT_TRUE(mergeTag && mergeTag->IsActiveInHierarchy()) << where;
                EXPECT_TRUE(Engine::Intersect(rect, mergeTag->GetComponent<Engine::UI::RectTransform>()->ScreenRect())
                        .IsEmpty())
                    << where << ": over the merge text";
            }

            // This tap goes through the event system, so a button that cannot be reached fails
            // here with the reason given, unlike the raised events in the sale tests above.
            const Engine::UI::TapResult tap = Engine::UI::EventSystem::Tap(sell->GetNode());
            ASSERT_TRUE(tap.tapped) << where << ": " << tap.reason;
            Tick();
            EXPECT_EQ(Draws(spell), 1) << where << ": one copy sold";
            EXPECT_TRUE(slot->IsFocused()) << where;

            // The slot itself is still whole to the touch under its open button: a second tap drops the focus.
            ASSERT_TRUE(Engine::UI::EventSystem::Tap(slot->GetNode()).tapped) << where;
            Tick();
            EXPECT_FALSE(Shown(slot->GetNode(), "sellButton")) << where;
            // Takes away the copy left after the sale. The same spells come round again for the
            // next window size, and a leftover would turn the expected count of 1 into 2.
            model->RemoveSpell(spell, 1);
        }
    }
}

TEST_F(SpellBoardTest, APressOnAFocusedSlotsMergeTextMergesAndSellsNothing)
{
    // The sell button opens over the slot's top edge, where the merge text stands: a press on that text is the
    // second tap on the focused slot, on every line, not a sale.
    Engine::UI::Canvas::SetScreen(Engine::ScreenLayout::ForWindow(540, 960));
    Tick();
    for (const ESpellElement element : { ESpellElement::Fire, ESpellElement::Water, ESpellElement::Lightning }) {
        const int source = spells->GetSpellByElementAndGrade(element, ESpellGrade::Rare)->SpellIndex;
        // Three copies tell the outcomes apart: a merge leaves 0, a sale of one copy would leave
        // 2, and a press that reached nothing would leave 3.
        for (int i = 0; i < 3; ++i)
            model->AddSpell(source, true);
        const auto slot = SlotOf(source);
        ASSERT_TRUE(Engine::UI::EventSystem::Tap(slot->GetNode()).tapped);
        Tick();
        ASSERT_TRUE(slot->IsFocused());
        ASSERT_TRUE(Shown(slot->GetNode(), "sellButton"));
        const auto mergeTag = Find(slot->GetNode(), "mergeTag");
        const auto mergeArrow = Find(slot->GetNode(), "mergeAvailableIndicator");
        ASSERT_TRUE(mergeArrow && mergeArrow->IsActiveInHierarchy()) << int(element);
        // The arrow and the tag are both visible while a merge is possible, so their rectangles
        // must not overlap or the arrow would sit behind the text.
        EXPECT_TRUE(Engine::Intersect(mergeTag->GetComponent<Engine::UI::RectTransform>()->ScreenRect(),
            mergeArrow->GetComponent<Engine::UI::RectTransform>()->ScreenRect())
                .IsEmpty())
            << int(element) << ": the merge arrow under the merge text";
        const glm::vec2 at = Engine::UI::EventSystem::ScreenCenter(*mergeTag);
        // Down and up are injected at the same point with a tick between them, so the input path
        // itself decides whether the sell button or the slot receives the press.
        Engine::Input::InjectPointer(Engine::PointerPhase::Down, at);
        Tick();
        Engine::Input::InjectPointer(Engine::PointerPhase::Up, at);
        Tick();
        EXPECT_EQ(Draws(source), 0) << int(element) << ": merged, not one copy sold";
        EXPECT_FALSE(slot->IsFocused()) << int(element);
        // Gives the trail of this merge time to land before the next element's slot is tested.
        Ticks(60);
    }
}

TEST_F(SpellBoardTest, GainedCoinFloatsUpFromItsCounterAndGoesBack)
{
    // The gain of 0 must not open a floating label: the count of one below has to come from the 50
    // alone.
    model->NotifyCoinGained(0, ECoinGainSource::Normal); // nothing to show
    model->NotifyCoinGained(50, ECoinGainSource::Bounty);
    Tick();
    ASSERT_EQ(pool->GetActiveCount("ui/toolkit/FloatingCurrency"), 1);
    // The search asks for an active node as well as the name, so an idle pooled copy with the same
    // name is not picked up.
    const auto floating = hud->FindInChildren(
        [](const Engine::Node& n) { return n.Name() == "floatingAmount" && n.IsActiveInHierarchy(); });
    ASSERT_TRUE(floating);
    EXPECT_EQ(floating->GetComponent<Engine::UI::Label>()->Text(), "+50");
    // Once the float has run its course the object must go back to the pool, which the active
    // count of 0 shows.
    Ticks(60);
    EXPECT_EQ(pool->GetActiveCount("ui/toolkit/FloatingCurrency"), 0);
}

} // namespace
} // namespace Morvane::Template
