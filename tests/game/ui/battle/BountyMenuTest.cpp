/*
 * Exercises the bounty menu of the stage HUD and its duel variant, from slot building to
 * summoning. The fixture registers pool, reward and bounty services, instantiates the HUD with
 * parameters a subclass may replace, and opens the menu unless a subclass declines. Tests then
 * raise button clicks or cooldown events and read the slots' nodes, the board's active index and
 * the recorded toast keys. Taps that should summon need StartSoloBattle first, because without a
 * resolved local slot they are dropped.
 */
#include "HudFixture.h"
#include "engine/scene/Template.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "game/battle/rules/RulesTesting.h"
#include "game/battle/rules/economy/BountyService.h"
#include "game/battle/rules/session/LocalPlayerSlotResolver.h"
#include "game/battle/rules/session/QuantumSessionService.h"
#include "game/core/channels/BountyEventChannel.h"
#include "game/core/channels/ToastEventChannel.h"
#include "game/core/resource/PoolManager.h"
#include "game/player/models/UserInGameModel.h"
#include "game/services/RewardManager.h"
#include "game/tables/ingame/SpecData_InGameCurrencyDef.h"
#include "game/tables/pvp/SpecData_PvPBounty.h"
#include "game/tables/stage/SpecData_Bounty.h"
#include "game/ui/battle/UI_MenuBoardController.h"
#include "game/ui/battle/UI_MenuBountyController.h"
#include "game/ui/battle/UI_MenuBountyPvPController.h"
#include "game/ui/battle/UI_MenuBountyPvPSlotView.h"
#include "game/ui/battle/UI_MenuBountySlotView.h"
#include "simulation/state/RuntimeConfig.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <set>

namespace Morvane::Template {
namespace {

/// The battle HUD on the shipped tables, with the real pool, rewards and bounty service; the bounty menu opened as
/// its tab opens it.
class BountyMenuTest : public Testing::HudFixture {
protected:
    /// The HUD's parameters: none for a stage.
    virtual Engine::InstantiateOptions HudOptions() const { return {}; }
    /// Whether the tab opens the menu as the test starts; a battle's loading finds it never shown.
    virtual bool Opened() const { return true; }
    // The services are registered before the HUD is instantiated, so whatever its controllers look
    // up while being built is already there. The difficulty is set before it too, since the slots'
    // expected figures are those of Normal.
    void SetUp() override
    {
        HudFixture::SetUp();
        UseUserData();
        SceneServiceLocator::Initialize();
        auto& scene = Engine::SceneManager::ActiveScene();
        const auto pool = scene.CreateRoot("pool")->AddComponent<PoolManager>();
        GlobalServiceLocator::Instance().Register<IPoolService>(static_cast<IPoolService*>(pool.Get()));
        rewards = scene.CreateRoot("rewards")->AddComponent<RewardManager>();
        GlobalServiceLocator::Instance().Register<IRewardService>(static_cast<IRewardService*>(rewards.Get()));
        // The sound service is passed as an empty reference, so these tests run the bounty service
        // without one. The locator is handed a raw pointer below, while the fixture keeps the
        // ownership.
        bounties = Engine::New<BountyService>(tables->GetSpecData<SpecData_Bounty>(),
            tables->GetSpecData<SpecData_PvPBounty>(), tables->GetSpecData<SpecData_InGameCurrencyDef>(),
            Channel<BountyEventChannel>(), Channel<ToastEventChannel>(), Engine::Ref<IRewardService>(rewards),
            Engine::Ref<ISoundService> {});
        SceneServiceLocator::Instance()->Register<IBountyService>(static_cast<IBountyService*>(bounties.Get()));
        Channel<ToastEventChannel>()->OnToastOpen.Subscribe(toasts.Get(), &Testing::ToastKeys::Opened);
        userData->UserInGameModel()->SetDifficulty(EDifficultyLevel::Normal);
        hud = Engine::TemplateLibrary::Instantiate("ui/battle/BattleHud", &canvas->GetNode(), HudOptions()).root;
        Tick();
        board = Find(*hud, "menuBoard")->GetComponent<UI_MenuBoardController>();
        // With the menu left unopened, the panel stays inactive and has built no slots, which
        // BuildUnopened asserts before it starts.
        if (Opened())
            board->OpenMenu(0);
        const auto panel = Find(*hud, "bountyPanel");
        // Which of the two controllers the panel carries depends on HudOptions. In the duel's HUD
        // this reference is empty, so a test must use the one that matches its fixture.
        menu = panel->GetComponent<UI_MenuBountyController>();
        pvpMenu = panel->GetComponent<UI_MenuBountyPvPController>();
        Ticks(3);
    }
    // The session exists only in tests that started a battle. It is destroyed first and two ticks
    // run before the base fixture is torn down, so the scene can still process its removal.
    void TearDown() override
    {
        if (session)
            session->GetNode().Destroy();
        Ticks(2);
        HudFixture::TearDown();
    }
    // Runs a local match and gives it six ticks to resolve the local player's slot. The session is
    // kept in a member so that TearDown can destroy it. An ASSERT that fails here leaves only this
    // helper; the calling test carries on.
    void StartSoloBattle()
    {
        session = Engine::SceneManager::ActiveScene().CreateRoot("session")->AddComponent<QuantumSessionService>();
        auto start = session->StartLocalTutorialSession([](RuntimeConfig& config) { Testing::SoloBattle(config); }, {});
        Ticks(6);
        ASSERT_TRUE(LocalPlayerSlotResolver::IsResolved());
    }
    /// What every slot's cooldown overlay shows: its text, or "-" while hidden.
    std::vector<std::string> Overlays() const
    {
        // There is one entry per slot, in slot order, so comparing with a list of four also checks
        // the number of slots.
        std::vector<std::string> shown;
        for (const auto& slot : menu->Slots())
            shown.push_back(
                Shown(slot->GetNode(), "bountyCooldownOverlay") ? TextOf(slot->GetNode(), "bountyCooldownText") : "-");
        return shown;
    }
    // Raises the button's click event directly, with no pointer position or hit test involved. A
    // tap therefore reaches the button even while the cooldown overlay covers it, and the refusal
    // has to come from the menu's own logic.
    static void Tap(const Engine::Node& slot, std::string_view button)
    {
        slot.FindChild(button)->GetComponent<Engine::UI::Button>()->Clicked().Raise();
    }
    // Indexes the stage menu only; the duel's tests pass a node and a button name to the other
    // overload.
    void Tap(size_t slot) const { Tap(menu->Slots()[slot]->GetNode(), "bountySlotButton"); }
    /// Builds the slots of a menu that has never shown, as a battle's loading does so that they are warmed before
    /// its first open, which then builds none; `label` is a label of the first slot and `text` what it reads.
    template <typename Menu> void BuildUnopened(Menu& shown, std::string_view label, const std::string& text)
    {
        // Both preconditions matter: had the menu already shown or built its slots, the steps
        // below would not prove that Initialize works on an inactive panel.
        ASSERT_FALSE(shown.GetNode().IsActiveInHierarchy());
        ASSERT_TRUE(shown.Slots().empty());
        Engine::Task<> building = shown.Initialize();
        // Building may take several frames, so it is polled for at most ten ticks; a build that
        // never finishes fails the assertion instead of hanging the test.
        for (int tick = 0; tick < 10 && !building.IsDone(); ++tick)
            Tick();
        ASSERT_TRUE(building.IsDone());
        ASSERT_EQ(shown.Slots().size(), 4u);
        EXPECT_EQ(TextOf(shown.Slots()[0]->GetNode(), label), text);
        // The slots' common parent is remembered because its child count reveals duplicates that
        // were instantiated but are absent from Slots().
        const Engine::Node* row = shown.Slots()[0]->GetNode().PeekParent();
        // A second Initialize, followed by the open, must add nothing: four slots before, four
        // after.
        shown.Initialize().Forget();
        board->OpenMenu(0);
        Ticks(3);
        EXPECT_TRUE(shown.GetNode().IsActiveInHierarchy());
        EXPECT_EQ(shown.Slots().size(), 4u) << "the open builds no slots of its own";
        EXPECT_EQ(row->Children().size(), 4u);
        EXPECT_EQ(TextOf(shown.Slots()[0]->GetNode(), label), text);
    }

    Engine::Ref<RewardManager> rewards;
    // Owned here although the scene's locator also refers to it, so it has to live as long as the
    // HUD uses that locator.
    Engine::Owned<BountyService> bounties;
    // Collects the key of each toast opened on the channel; tests compare its size before and
    // after a tap.
    Engine::Owned<Testing::ToastKeys> toasts = Engine::New<Testing::ToastKeys>();
    Engine::Ref<Engine::Node> hud;
    Engine::Ref<UI_MenuBoardController> board;
    Engine::Ref<UI_MenuBountyController> menu;
    Engine::Ref<UI_MenuBountyPvPController> pvpMenu;
    // Empty until StartSoloBattle runs.
    Engine::Ref<QuantumSessionService> session;
};

TEST_F(BountyMenuTest, EachGroupOfTheDifficultyGetsASlotAtItsFirstLevelWithItsRewardsFrame)
{
    ASSERT_EQ(menu->Slots().size(), 4u);
    struct Case {
        const char* amount;
        const char* frame;
        const char* colour;
    };
    // The frame and text colour go with the kind of reward, not its size: groups 0 and 1 pay 80
    // and 150 in the first pair, groups 2 and 3 pay 2 and 3 in the second.
    const Case cases[] = { { "80", "ui_ingame_frame_hunt reward_1", "#BA8A21" },
        { "150", "ui_ingame_frame_hunt reward_1", "#BA8A21" }, { "2", "ui_ingame_frame_hunt reward_2", "#900C2F" },
        { "3", "ui_ingame_frame_hunt reward_2", "#900C2F" } };
    for (size_t i = 0; i < 4; ++i) {
        const Engine::Node& slot = menu->Slots()[i]->GetNode();
        EXPECT_EQ(menu->Slots()[i]->GroupIndex(), static_cast<int>(i));
        EXPECT_EQ(TextOf(slot, "bountyHpText"), "HP : 4000");
        EXPECT_EQ(TextOf(slot, "bountyRewardAmount"), cases[i].amount);
        const auto amount = Find(slot, "bountyRewardAmount");
        EXPECT_EQ(amount->GetComponent<Engine::UI::Label>()->GetColor(), *Engine::Color::ParseHtml(cases[i].colour));
        const auto frame = Find(slot, "bountyRewardPanel");
        EXPECT_EQ(frame->GetComponent<Engine::UI::Image>()->SpriteKey(), cases[i].frame) << i;
        EXPECT_TRUE(Shown(slot, "bountyStar1"));
        EXPECT_FALSE(Shown(slot, "bountyStar2")); // level 1 of 5
    }
    EXPECT_EQ(Overlays(), (std::vector<std::string> { "-", "-", "-", "-" }));
}

// The plate names the reward and leaves its figure room for the table's largest reward (four digits, at a group's top
// levels), every text at its least size and inside the plate, in English and Korean on every phone window.
TEST_F(BountyMenuTest, TheLargestRewardOfTheTableFitsItsPlateBesideItsName)
{
    // The maximum is taken over all four difficulties listed here, not just the one the menu is
    // showing.
    int largest = 0;
    for (const EDifficultyLevel difficulty :
        { EDifficultyLevel::Tutorial, EDifficultyLevel::Normal, EDifficultyLevel::Hard, EDifficultyLevel::Hell })
        for (const auto& row : tables->GetSpecData<SpecData_Bounty>()->GetBountyListByDifficulty(difficulty))
            largest = std::max(largest, row->RewardAmount);
    // Guards the premise: with a figure of fewer than four digits, the layout checks below would
    // pass without testing the tight case.
    ASSERT_GE(largest, 1000);
    const Engine::Ref<UI_MenuBountySlotView> slot = menu->Slots()[1];
    // One live slot is set up again by hand, which puts the table's largest figure on its label
    // without a battle having to get that far.
    slot->Setup(1, 5, nullptr, nullptr, nullptr, largest, Engine::Color { 1, 1, 1, 1 }, 4000);
    ForEachLanguageAndWindow([&](const ELocalization, const int, const int, const std::string& where) {
        const Engine::Rect plate = ScreenRectOf(slot->GetNode(), "bountyRewardPanel");
        // Starts empty for each language and window, so the first part has no neighbour to
        // overlap. After that each part is compared with the one before it: icon with caption,
        // then amount with icon.
        Engine::Rect previous {};
        for (const char* name : { "bountyRewardCaption", "bountyRewardIcon", "bountyRewardAmount" }) {
            const Engine::Rect part = ScreenRectOf(slot->GetNode(), name);
            EXPECT_GE(part.Left(), plate.Left()) << name << ", " << where;
            EXPECT_LE(part.Right(), plate.Right()) << name << ", " << where;
            EXPECT_FALSE(Testing::Overlap(part, previous)) << name << ", " << where;
            previous = part;
        }
        // The icon is left out because only labels have a text layout. The 0.01 allows for float
        // error around the least size of 28.
        for (const char* name : { "bountyRewardCaption", "bountyRewardAmount" }) {
            const auto layout = Find(slot->GetNode(), name)->GetComponent<Engine::UI::Label>()->LayoutInfo();
            EXPECT_TRUE(layout->Fits) << name << ", " << where;
            EXPECT_GE(layout->FontSize, 28 - 0.01f) << name << ", " << where;
        }
    });
}

// What a battle's loading puts in the atlas for the menu, before it first shows, is every picture its slots then show.
TEST_F(BountyMenuTest, TheSpritesReadiedForTheDifficultyAreThoseItsSlotsShow)
{
    // Asked of the class by difficulty alone, so the list can be had before a menu exists.
    const std::vector<std::string> readied = UI_MenuBountyController::SlotSpriteKeys(EDifficultyLevel::Normal);
    ASSERT_EQ(menu->Slots().size(), 4u);
    // A set, because slots share reward pictures: four slots with three images make twelve reads
    // but eight distinct keys.
    std::set<std::string> shown;
    for (const auto& slot : menu->Slots())
        for (const char* image : { "bountyImage", "bountyRewardIcon", "bountyRewardPanel" })
            shown.insert(Find(slot->GetNode(), image)->GetComponent<Engine::UI::Image>()->SpriteKey());
    EXPECT_EQ(shown.size(), 8u) << "four bounties, two rewards and their two panels";
    // Containment is checked one way only: a readied picture that no slot shows would pass, while
    // a shown one that was not readied fails.
    for (const std::string& sprite : shown)
        EXPECT_NE(std::ranges::find(readied, sprite), readied.end()) << sprite;
    EXPECT_EQ(std::set<std::string>(readied.begin(), readied.end()).size(), readied.size()) << "each once";
}

TEST_F(BountyMenuTest, AllSlotsShareOneCooldownInWholeSecondsAndANewOneStartsOver)
{
    const auto channel = Channel<BountyEventChannel>();
    // Fractions round up, so 7.2 s reads 8s, and the overlays change with the event itself, before
    // a tick.
    channel->CooldownStarted(7.2f);
    EXPECT_EQ(Overlays(), (std::vector<std::string> { "8s", "8s", "8s", "8s" }));
    // A frame passes before rectangles are measured, so that the overlay just shown can be laid
    // out.
    Tick();
    const Engine::Node& first = menu->Slots()[0]->GetNode();
    // Dark words under the dim could not be read: the health and the prize stay clear of it.
    for (const char* clear : { "bountyHpText", "bountyRewardPanel" })
        EXPECT_FALSE(Testing::Overlap(ScreenRectOf(first, "bountyCooldownOverlay"), ScreenRectOf(first, clear)))
            << clear;
    EXPECT_TRUE(
        ScreenRectOf(first, "bountyCooldownOverlay").Contains(ScreenRectOf(first, "bountyCooldownText").Center()))
        << "the seconds stand on the dim, over the target's picture";
    // With the tick above, 16 ticks or about 0.27 s have passed: 7.2 becomes 6.93, which rounds up
    // to 7.
    Ticks(15); // 0.25 s
    EXPECT_EQ(Overlays()[0], "7s");
    channel->CooldownStarted(2.5f); // the first countdown never resets the slots after this
    EXPECT_EQ(Overlays(), (std::vector<std::string> { "3s", "3s", "3s", "3s" }));
    // One second off 2.5 leaves 1.5, shown as 2s.
    Ticks(60);
    EXPECT_EQ(Overlays()[3], "2s");
    // The language change must rewrite a running countdown at once; no tick separates it from the
    // check.
    setting->SetLanguage(ELocalization::Kr); // the seconds in the player's language
    EXPECT_EQ(Overlays()[3], "2초");
    Ticks(88); // 2.47 s of the 2.5
    EXPECT_TRUE(menu->IsCooling());
    // 152 ticks since the second start are about 2.53 s, just past its end. The first countdown
    // would still have some 4.4 s to go, so hidden overlays show that it was replaced.
    Ticks(4);
    EXPECT_FALSE(menu->IsCooling());
    EXPECT_EQ(Overlays(), (std::vector<std::string> { "-", "-", "-", "-" }));
}

TEST_F(BountyMenuTest, ATapSummonsIntoTheLocalLaneAndClosesTheBoardWhileACooldownRefusesIt)
{
    // Active index 0 means the bounty menu is open and -1 that the board is closed. Index 0 after
    // the tap shows that a dropped tap leaves the menu open.
    Tap(0); // no match runs: the local slot is unknown and the tap is dropped
    EXPECT_EQ(board->ActiveMenuIndex(), 0);
    EXPECT_TRUE(toasts->keys.empty());

    StartSoloBattle();
    Tap(1);
    EXPECT_EQ(board->ActiveMenuIndex(), -1); // the board closes at once
    EXPECT_FALSE(Shown(*hud, "bountyPanel"));
    Ticks(3);
    ASSERT_TRUE(menu->IsCooling()); // announced by the service, or picked up from the simulation
    // Counted after the summon, so that any toast it raised is not taken for the refusal.
    const size_t toastsBefore = toasts->keys.size();
    // The summon closed the board, so it is opened again for the second tap.
    board->OpenMenu(0);
    Ticks(2);
    // A different slot from the one that summoned: the cooldown is shared, so this one refuses as
    // well, and the board stays open.
    Tap(2);
    ASSERT_EQ(toasts->keys.size(), toastsBefore + 1);
    EXPECT_EQ(toasts->keys.back(), "toast_bounty_cooling");
    EXPECT_EQ(board->ActiveMenuIndex(), 0);
}

/// The duel's HUD as its scene includes the battle HUD: the PvP bounty menu and its slots in the bounty tab.
class PvPBountyMenuTest : public BountyMenuTest {
protected:
    // Swaps the controller and slot template and moves the panel reference from the stage menu to
    // the duel's. SetUp calls this virtually, which works because the test framework runs SetUp
    // after the object is fully constructed.
    Engine::InstantiateOptions HudOptions() const override
    {
        return { .parameters
            = { { "bountyMenu", "UI_MenuBountyPvPController" }, { "bountySlot", "ui/battle/PvpBountySlot" },
                { "bountyRef", "" }, { "pvpBountyRef", "#bountyPanel" }, { "lives", "false" } } };
    }
    // Reads the duel's menu; the inherited Tap by index would go through the empty stage
    // reference.
    const Engine::Node& Slot(size_t i) const { return pvpMenu->Slots()[i]->GetNode(); }
};

class UnopenedBountyMenuTest : public BountyMenuTest {
protected:
    bool Opened() const override { return false; }
};
class UnopenedPvPBountyMenuTest : public PvPBountyMenuTest {
protected:
    bool Opened() const override { return false; }
};

TEST_F(UnopenedBountyMenuTest, AMenuThatHasNeverShownBuildsItsSlotsOnceWhenInitialized)
{
    BuildUnopened(*menu, "bountyHpText", "HP : 4000");
}

TEST_F(UnopenedPvPBountyMenuTest, AMenuThatHasNeverShownBuildsItsSlotsOnceWhenInitialized)
{
    BuildUnopened(*pvpMenu, "pvpBountyHpText", "HP : 5000");
}

TEST_F(PvPBountyMenuTest, EachRowGetsASlotAtItsFixedLevelWithBothRewardsInTheirCurrenciesColours)
{
    ASSERT_FALSE(menu);
    ASSERT_EQ(pvpMenu->Slots().size(), 4u);
    struct Case {
        const char* level;
        const char* hp;
        const char* coin;
        const char* points;
        bool secondStar;
    };
    // The second star appears from level 3, not level 2. Coins are 300 times the level and points
    // one more than it, so level 3 pays 900 and 4.
    const Case cases[] = { { "Lv. 1", "HP : 5000", "300", "2", false }, { "Lv. 2", "HP : 10000", "600", "3", false },
        { "Lv. 3", "HP : 15000", "900", "4", true }, { "Lv. 4", "HP : 20000", "1200", "5", true } };
    const auto colourOf = [](const Engine::Node& slot, std::string_view name) {
        return Find(slot, name)->GetComponent<Engine::UI::Label>()->GetColor();
    };
    for (size_t i = 0; i < 4; ++i) {
        const Engine::Node& slot = Slot(i);
        EXPECT_EQ(TextOf(slot, "pvpBountyLevel"), cases[i].level);
        EXPECT_EQ(TextOf(slot, "pvpBountyHpText"), cases[i].hp);
        EXPECT_EQ(TextOf(slot, "pvpBountyRewardAmount"), cases[i].coin);
        EXPECT_EQ(TextOf(slot, "pvpBountyRewardAmount2"), cases[i].points);
        EXPECT_EQ(colourOf(slot, "pvpBountyRewardAmount"), *Engine::Color::ParseHtml("#BA8A21"));
        EXPECT_EQ(colourOf(slot, "pvpBountyRewardAmount2"), *Engine::Color::ParseHtml("#510213"));
        const auto frame = Find(slot, "pvpBountyRewardPanel");
        EXPECT_EQ(frame->GetComponent<Engine::UI::Image>()->SpriteKey(), "ui_ingame_frame_pvp_reward_1");
        EXPECT_TRUE(Shown(slot, "pvpBountyStar1"));
        EXPECT_EQ(Shown(slot, "pvpBountyStar2"), cases[i].secondStar) << i;
        EXPECT_FALSE(Shown(slot, "pvpBountyCooldownOverlay"));
        // "1200" ran under the battle points' icon.
        EXPECT_FALSE(
            Testing::Overlap(ScreenRectOf(slot, "pvpBountyRewardAmount"), ScreenRectOf(slot, "pvpBountyRewardIcon2")))
            << "the coins clear of the battle points, " << i;
    }
}

TEST_F(PvPBountyMenuTest, ATapSendsTheRowIntoTheLocalLaneAndClosesTheBoardWhileACooldownRefusesIt)
{
    Tap(Slot(0), "pvpBountySlotButton"); // no match runs: the lane is unknown and the tap is dropped
    EXPECT_EQ(board->ActiveMenuIndex(), 0);
    EXPECT_TRUE(toasts->keys.empty());

    StartSoloBattle();
    Tap(Slot(1), "pvpBountySlotButton");
    EXPECT_EQ(board->ActiveMenuIndex(), -1);
    Ticks(3);
    ASSERT_TRUE(pvpMenu->IsCooling());
    // A few ticks have already run off the 30 seconds, but the remainder rounds up, so the text
    // still reads 30s. The last slot is read although the second was tapped, which shows that the
    // cooldown is shared.
    EXPECT_EQ(TextOf(Slot(3), "pvpBountyCooldownText"), "30s");
    const size_t toastsBefore = toasts->keys.size();
    // The language changes while the board is closed, so the reopened menu must show the new
    // wording and not text left from before.
    setting->SetLanguage(ELocalization::Kr);
    board->OpenMenu(0);
    Ticks(2);
    EXPECT_EQ(TextOf(Slot(3), "pvpBountyCooldownText"), "30초") << "the seconds in the player's language";
    for (const char* clear : { "pvpBountyLevel", "pvpBountyHpText", "pvpBountyRewardPanel" })
        EXPECT_FALSE(Testing::Overlap(ScreenRectOf(Slot(3), "pvpBountyCooldownOverlay"), ScreenRectOf(Slot(3), clear)))
            << clear << ": dark words under the dim could not be read";
    Tap(Slot(2), "pvpBountySlotButton");
    ASSERT_EQ(toasts->keys.size(), toastsBefore + 1);
    EXPECT_EQ(toasts->keys.back(), "toast_bounty_cooling");
    EXPECT_EQ(board->ActiveMenuIndex(), 0);
}

} // namespace
} // namespace Morvane::Template
