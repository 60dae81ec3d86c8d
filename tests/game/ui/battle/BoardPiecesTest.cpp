/*
 * Checks the battle HUD's currency header, the board panel's placement and the buffer that holds
 * back spell changes. The header tests set values on the view directly or through the battle model
 * or idle wallet, then read the labels back. While a tick's events are being delivered, the view
 * holds new texts back until the delivery scope closes, unless the digit count changes. The buffer
 * tests pair it with the trail channel, whose suppression decides whether a change is held and
 * whose arrivals decide when it may be released.
 */
#include "HudFixture.h"
#include "engine/render/ScreenLayout.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "game/battle/rules/QuantumViewFrame.h"
#include "game/core/channels/TrailEffectEventChannel.h"
#include "game/core/util/ColorPalette.h"
#include "game/idle/IdleWallet.h"
#include "game/tables/reward/SpecData_CurrencyDef.h"
#include "game/ui/battle/SpellChangeDeferralBuffer.h"
#include "game/ui/battle/UI_InGameCurrencyHeaderController.h"
#include "game/ui/battle/UI_InGameCurrencyHeaderView.h"
#include "lockstep/EventDispatcher.h"

#include <gtest/gtest.h>
#include <optional>

namespace Morvane::Template {
namespace {

using Engine::Ref;

class BoardPiecesTest : public Testing::HudFixture { };

TEST_F(BoardPiecesTest, TheCurrencyRowIsLaidOutAgainOnlyWhenADigitCountChanges)
{
    const auto hud = Build("ui/battle/BattleHud");
    const auto view = Find(*hud, "boardPanel")->GetComponent<UI_InGameCurrencyHeaderView>();
    view->SetCoinText(9);
    // The first value lays the row out too, so the counts below are compared with this one and not
    // with zero.
    const int32_t afterFirst = view->LayoutRebuildCount();
    view->SetCoinText(9);
    EXPECT_EQ(view->LayoutRebuildCount(), afterFirst);
    // From 9 to 10 the text gains a digit and the row is laid out again; from 10 to 11 it keeps
    // two digits, so the text changes and the layout doesn't.
    view->SetCoinText(10);
    EXPECT_EQ(view->LayoutRebuildCount(), afterFirst + 1);
    view->SetCoinText(11);
    EXPECT_EQ(view->LayoutRebuildCount(), afterFirst + 1);
    EXPECT_EQ(TextOf(*hud, "coinText"), "11");
    view->SetMagicStoneText(6);
    EXPECT_EQ(TextOf(*hud, "magicStoneText"), "6");

    const auto count = Find(*hud, "spellCountText")->GetComponent<Engine::UI::Label>();
    // The label's colour is kept before any count is set, to prove that it comes back when the
    // spells no longer fill the capacity.
    const Engine::Color own = count->GetColor();
    view->SetSpellCountText(9, 10);
    EXPECT_EQ(count->Text(), "9/10");
    EXPECT_EQ(count->GetColor(), own);
    view->SetSpellCountText(10, 10);
    // The warning colour starts when the count reaches the capacity, 10 of 10, not when it passes
    // it.
    EXPECT_EQ(count->GetColor(), ColorPalette::NotEnoughColor);
    view->SetSpellCountText(10, 12); // a larger capacity alone rewrites it
    EXPECT_EQ(count->Text(), "10/12");
    EXPECT_EQ(count->GetColor(), own);

    // Zero and a negative number both count as one digit, so the count never drops below 1 for
    // these values.
    const std::pair<int64_t, int32_t> digits[] = { { 0, 1 }, { -5, 1 }, { 9, 1 }, { 10, 2 }, { 999999, 6 } };
    for (const auto& [value, expected] : digits)
        EXPECT_EQ(UI_InGameCurrencyHeaderView::DigitCount(value), expected) << value;
}

TEST_F(BoardPiecesTest, ACounterSetWhileATicksEventsAreHandedOutShowsItsLastValueOnceTheyAreAllIn)
{
    const auto hud = Build("ui/battle/BattleHud");
    const auto view = Find(*hud, "boardPanel")->GetComponent<UI_InGameCurrencyHeaderView>();
    view->SetCoinText(100);
    view->SetMagicStoneText(5);
    const int32_t rebuilds = view->LayoutRebuildCount();
    {
        // Stands in for a tick's event delivery. The view holds back texts while this object lives
        // and writes them when it is destroyed at the closing brace.
        const Lockstep::EventDispatcher::DeliveryScope delivery(QuantumViewFrame::Events());
        view->SetCoinText(105);
        view->SetCoinText(110);
        view->SetMagicStoneText(7);
        // 105 and 110 have three digits like 100, so the label still shows the value from before
        // the scope.
        EXPECT_EQ(TextOf(*hud, "coinText"), "100");
        EXPECT_EQ(TextOf(*hud, "magicStoneText"), "5");
        view->SetCoinText(1000); // a fourth digit lays the row out at once, with the new text
        EXPECT_EQ(TextOf(*hud, "coinText"), "1000");
        EXPECT_EQ(view->LayoutRebuildCount(), rebuilds + 1);
        // 1010 and 1005 have as many digits as the 1000 now shown, so both are held and the later
        // one wins when the scope ends.
        view->SetCoinText(1010);
        view->SetCoinText(1005);
        EXPECT_EQ(TextOf(*hud, "coinText"), "1000");
    }
    EXPECT_EQ(TextOf(*hud, "coinText"), "1005");
    EXPECT_EQ(TextOf(*hud, "magicStoneText"), "7");
    // Writing the held texts costs no layout: the one rebuild is that of the fourth digit.
    EXPECT_EQ(view->LayoutRebuildCount(), rebuilds + 1);
    view->SetCoinText(1006); // no delivery under way: at once
    EXPECT_EQ(TextOf(*hud, "coinText"), "1006");
}

TEST_F(BoardPiecesTest, TheBoardsPanelSpansTheScreenAtEveryAspectWhileItsButtonsKeepTheirPlace)
{
    const auto hud = Build("ui/battle/BattleHud");
    const auto root = hud->GetComponent<Engine::UI::RectTransform>(); // the screen, as a root canvas covers it
    // Anchors at both corners and no size of its own make the root follow whichever screen is set
    // below.
    root->SetAnchors({ 0, 0 }, { 1, 1 });
    root->SetSizeDelta({ 0, 0 });
    const auto rectOf
        = [&](std::string_view name) { return Find(*hud, name)->GetComponent<Engine::UI::RectTransform>(); };
    // Where a button stands from the screen's bottom middle, in canvas units.
    const auto placeOf = [&](const Engine::ScreenLayout& screen, std::string_view name) {
        // Taking off the viewport's origin and dividing by the scale makes windows of different
        // sizes comparable: a button 100 pixels right of the middle at scale 0.5 stands at 200
        // units.
        const Engine::Rect rect = rectOf(name)->ScreenRect();
        const float middle = screen.viewportX + screen.viewportWidth / 2.0f;
        return glm::vec2 { (rect.Left() - middle) / screen.scale, (rect.Bottom() - screen.viewportY) / screen.scale };
    };
    std::optional<glm::vec2> reference;
    for (const auto& [width, height] : { std::pair { 1080, 1920 }, { 720, 960 }, { 540, 960 }, { 1080, 2520 } }) {
        const auto screen = Engine::ScreenLayout::ForWindow(width, height);
        Engine::UI::Canvas::SetScreen(screen);
        Tick();
        const std::string where = std::to_string(width) + " x " + std::to_string(height);
        const Engine::Rect panel = rectOf("boardPanel")->ScreenRect();
        // At most and at least, not equal: the panel may reach past the viewport's sides but must
        // leave no gap.
        EXPECT_LE(panel.Left(), screen.viewportX) << where;
        EXPECT_GE(panel.Right(), screen.viewportX + screen.viewportWidth) << where;
        const glm::vec2 speed = placeOf(screen, "speedButton");
        // The first window, 1080 x 1920, sets the place that the others must match within half a
        // unit; its own comparison is trivially true.
        if (!reference)
            reference = speed;
        EXPECT_NEAR(speed.x, reference->x, 0.5f) << where;
        EXPECT_NEAR(speed.y, reference->y, 0.5f) << where;
    }
}

// Receives the spells that a drain releases and records their order. With reenter set, it also
// adds a spell from inside the drain, as a summon started by the shown change would.
class Applied final : public Engine::Object {
public:
    void Apply(int32_t spellIndex)
    {
        spells.push_back(spellIndex);
        // Showing a change may start the next summon: its spell must wait for the next drain.
        if (reenter && buffer) {
            // Cleared first so that the spell added here adds no further one when it is released
            // in its turn.
            reenter = false;
            // The buffer takes a change only under suppression, so it is raised just for this
            // call. Cancelling it afterwards doesn't drop the spell, which stays queued.
            channel->BeginSuppression();
            buffer->TryEnqueue(555);
            channel->CancelSuppression();
        }
    }
    std::vector<int32_t> spells;
    bool reenter = false;
    // Not owned: it points at the test's local buffer, which is declared before this object and so
    // outlives the test's reference to it.
    SpellChangeDeferralBuffer* buffer = nullptr;
    Ref<TrailEffectEventChannel> channel;
};

TEST_F(BoardPiecesTest, HeldChangesAreReleasedNewestFirstAndThePendingSpellWaitsForItsTrail)
{
    const auto channel = Channel<TrailEffectEventChannel>();
    // Clears suppression or pending trails left on the channel, since the first enqueue below must
    // be refused.
    channel->ResetState();
    SpellChangeDeferralBuffer buffer(channel);
    const auto applied = Engine::New<Applied>();
    applied->channel = channel;
    const Callback<void(int32_t)> apply(applied.Get(), &Applied::Apply);

    // False means that the buffer didn't take the change and the caller must show it itself.
    EXPECT_FALSE(buffer.TryEnqueue(1)); // nothing to wait for
    channel->BeginSuppression();
    EXPECT_TRUE(buffer.TryEnqueue(1));
    EXPECT_TRUE(buffer.TryEnqueue(2));
    EXPECT_TRUE(buffer.TryEnqueue(2));
    // Ends the suppression but marks spell 2 as waiting for its trail, so the drain may release 1
    // and must keep both entries of 2.
    channel->EndSuppressionAndDefer(2);
    buffer.DrainReleasable(apply);
    EXPECT_EQ(applied->spells, std::vector<int32_t> { 1 });
    EXPECT_EQ(buffer.Deferred(), (std::vector<int32_t> { 2, 2 }));

    channel->NotifyTrailArrived(2);
    // Takes out one entry of the two, as the drain that follows still releases a 2.
    buffer.Remove(2);
    applied->reenter = true;
    applied->buffer = &buffer;
    buffer.DrainReleasable(apply);
    EXPECT_EQ(applied->spells, (std::vector<int32_t> { 1, 2 }));
    EXPECT_EQ(buffer.Deferred(), std::vector<int32_t> { 555 }); // added while draining: left for the next drain
    // Spell 555 has no trail pending and nothing is suppressed any more, so this drain releases it
    // and leaves the buffer empty.
    buffer.DrainReleasable(apply);
    EXPECT_EQ(applied->spells, (std::vector<int32_t> { 1, 2, 555 }));
    EXPECT_TRUE(buffer.Deferred().empty());
}

} // namespace
} // namespace Morvane::Template

namespace Morvane::Template {
namespace {

class CurrencyHeaderTest : public Testing::HudFixture { };

TEST_F(CurrencyHeaderTest, TheHeaderFollowsTheInBattleModel)
{
    UseUserData();
    const auto model = userData->UserInGameModel();
    ASSERT_TRUE(model);
    // Set before the HUD exists: the header must pick up the value already in the model, not just
    // later changes.
    model->SetCoin(240);
    const auto hud = Build("ui/battle/BattleHud");
    Tick();
    EXPECT_EQ(TextOf(*hud, "coinText"), "240");
    model->SetCoin(1240);
    model->SetMagicStone(6);
    model->AddSpell(100001, true);
    // Read without a frame in between, so a change in the model has to reach the labels at once.
    EXPECT_EQ(TextOf(*hud, "coinText"), "1240");
    EXPECT_EQ(TextOf(*hud, "magicStoneText"), "6");
    EXPECT_EQ(
        TextOf(*hud, "spellCountText"), "1/" + std::to_string(UI_InGameCurrencyHeaderController::MaxSpellCount()));
    // With a capacity of 1 the text would be 1/1, and a header that swapped count and capacity
    // would pass unnoticed.
    EXPECT_GT(UI_InGameCurrencyHeaderController::MaxSpellCount(), 1);
}

TEST_F(CurrencyHeaderTest, TheIdleHeaderShowsTheWalletsCoinsAndGemsNotTheBattles)
{
    UseUserData();
    const auto wallet = Engine::New<IdleWallet>(userData);
    // Registered by raw pointer while the local reference keeps the wallet alive, and before the
    // HUD is built, so the service is in place when the idle header starts.
    GlobalServiceLocator::Instance().Register<IIdleWallet>(wallet.Get());
    wallet->Add(IdleWallet::COIN_IDX, 350, "Test");
    wallet->Add(IdleWallet::GEM_IDX, 7, "Test");
    const auto model = userData->UserInGameModel();
    model->SetCoin(240);
    Engine::InstantiateOptions options;
    // The HUD template is the same as in a battle; this parameter names the header controller to
    // use in it.
    options.parameters["currencyHeader"] = "UI_IdleCurrencyHeaderController";
    const auto hud = Engine::TemplateLibrary::Instantiate("ui/battle/BattleHud", &canvas->GetNode(), options).root;
    Tick();
    EXPECT_EQ(TextOf(*hud, "coinText"), "350");
    EXPECT_EQ(TextOf(*hud, "magicStoneText"), "7");

    // A summon's price leaves the wallet; the battle's own coin moving changes nothing shown.
    ASSERT_TRUE(wallet->TrySpend(IdleWallet::COIN_IDX, 20, "Test"));
    // Points are a currency that neither label shows, so the gems must stay at 7, and the coins at
    // 350 - 20 = 330 despite the battle's 999.
    wallet->Add(IdleWallet::POINT_IDX, 5, "Test");
    model->SetCoin(999);
    model->AddSpell(100001, true);
    EXPECT_EQ(TextOf(*hud, "coinText"), "330");
    EXPECT_EQ(TextOf(*hud, "magicStoneText"), "7");
    EXPECT_EQ(
        TextOf(*hud, "spellCountText"), "1/" + std::to_string(UI_InGameCurrencyHeaderController::MaxSpellCount()));
    GlobalServiceLocator::Instance().Unregister<IIdleWallet>();
}

/// The idle tower pays its summons and repairs in idle coins, and its header counts its coins and gems: their icons
/// are those of the idle currencies, where a battle's are those of its own coin and magic stone.
TEST_F(CurrencyHeaderTest, TheIdleTowerShowsTheIconsOfTheCurrenciesItPaysIn)
{
    UseUserData();
    const auto currencies = tables->GetSpecData<SpecData_CurrencyDef>();
    // Expected icons come from the currency table, so a changed table entry moves the expectation
    // with it. The index must have a row, as the result is used unchecked.
    const auto iconOf = [&](int currencyIdx) { return currencies->GetCurrencyData(currencyIdx)->IconSpriteKey; };
    // A missing node or image gives a text that matches no icon key, so the comparison fails with
    // a readable message instead of crashing on null.
    const auto spriteOf = [](const Engine::Node& root, std::string_view name) {
        const auto node = Find(root, name);
        const auto image = node ? node->GetComponent<Engine::UI::Image>() : Engine::Ref<Engine::UI::Image>();
        return image ? image->SpriteKey() : std::string("<none>");
    };
    const auto idle = BuildAsRoot("battle/scenes/Dungeon - Idle");
    const auto battle = Build("ui/battle/BattleHud");
    ASSERT_TRUE(idle && battle);
    EXPECT_EQ(spriteOf(*idle, "coinIcon"), iconOf(IdleWallet::COIN_IDX));
    EXPECT_EQ(spriteOf(*idle, "summonCostIcon"), iconOf(IdleWallet::COIN_IDX));
    EXPECT_EQ(spriteOf(*idle, "magicStoneIcon"), iconOf(IdleWallet::GEM_IDX));
    EXPECT_EQ(spriteOf(*battle, "coinIcon"), "icons/currencies/coin");
    EXPECT_EQ(spriteOf(*battle, "summonCostIcon"), "icons/currencies/coin");
    EXPECT_EQ(spriteOf(*battle, "magicStoneIcon"), "icons/currencies/magic_stone");

    const auto repair = Build("ui/toolkit/world/IdleCellUnlock");
    const auto unlock = Build("ui/toolkit/world/CellUnlock");
    ASSERT_TRUE(repair && unlock);
    // The same split holds for the price on a cell: repairing one in the idle tower costs idle
    // coins, while unlocking one in a battle costs magic stones.
    EXPECT_EQ(spriteOf(*repair, "priceIcon"), iconOf(IdleWallet::COIN_IDX));
    EXPECT_EQ(spriteOf(*unlock, "priceIcon"), "icons/currencies/magic_stone");
}

} // namespace
} // namespace Morvane::Template
