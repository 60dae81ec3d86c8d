/*
 * Taps the HUD's gambling slots against a locally running match and checks what the price, the
 * result and the won spell do on each side. The tables, the spend service and the spell callbacks
 * are set up before the session starts, and the HUD is built only once the local player is
 * resolved. A tap raises the button's event, ticks carry the gamble through the match and its
 * effect, and the tests then compare the client's model, the match's verified frame and the HUD's
 * texts. Magic stones thus exist twice, in the model and in the match, and both must start from
 * the same amount.
 */
#include "HudFixture.h"
#include "engine/base/Random.h"
#include "engine/ui/Selectable.h"
#include "game/battle/rules/QuantumViewFrame.h"
#include "game/battle/rules/RulesTesting.h"
#include "game/battle/rules/economy/ResourceSpendService.h"
#include "game/battle/rules/economy/SpellQuantumCallbacks.h"
#include "game/battle/rules/session/LocalPlayerSlotResolver.h"
#include "game/battle/rules/session/QuantumSessionService.h"
#include "game/core/channels/TrailEffectEventChannel.h"
#include "game/player/models/UserInGameModel.h"
#include "game/tables/SpecDataManager.h"
#include "game/tables/ingame/SpecData_InGameGambleChance.h"
#include "game/tables/spell/SpecData_Spell.h"
#include "game/ui/battle/UI_MenuGamblingController.h"
#include "simulation/rules/PlayerResourceMutation.h"
#include "simulation/state/RuntimeConfig.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <map>

namespace Morvane::Template {
namespace {

/// A solo battle with 10 magic stones and the HUD's gambling menu open, over gambles that always win (Epic, 2
/// stones), never win (Legendary, 3 stones) or are priced in no in-battle currency (Mythic); `Coin` turns the
/// Legendary one into a coin flip.
class GambleMenuTest : public Testing::HudFixture {
protected:
    void SetUp() override
    {
        HudFixture::SetUp();
        UseUserData();
        ApplyTableJson(*tables->GetSpecData<SpecData_InGameGambleChance>(), R"([
            {"Idx": 1, "SpellGrade": "Epic", "RewardIndex": 91002, "MagicStoneCount": 2, "Weight": 100},
            {"Idx": 2, "SpellGrade": "Legendary", "RewardIndex": 91002, "MagicStoneCount": 3, "Weight": 0},
            {"Idx": 3, "SpellGrade": "Mythic", "RewardIndex": 99999, "MagicStoneCount": 1, "Weight": 100}])");
        SceneServiceLocator::Initialize();
        auto& scene = Engine::SceneManager::ActiveScene();
        model = userData->UserInGameModel();
        // The same amount as StartMatch's default, so that the model and the match begin level.
        model->SetMagicStone(10);
        spend = Engine::New<ResourceSpendService>(model);
        spend->Initialize();
        SceneServiceLocator::Instance()->Register<IResourceSpendService>(spend.Get());
        auto node = scene.CreateRoot("spells");
        // The node stays inactive until Bind has handed over the model and the spell table, so the
        // component first becomes active with both in place.
        node->SetActive(false);
        node->AddComponent<SpellQuantumCallbacks>()->Bind(model, tables->GetSpecData<SpecData_Spell>());
        node->SetActive(true);
        // A later test reads ShouldDefer from this channel, so nothing may be left in it when a
        // test begins.
        Channel<TrailEffectEventChannel>()->ResetState();
        Channel<ToastEventChannel>()->OnToastOpen.Subscribe(toasts.Get(), &Testing::ToastKeys::Opened);
        session = scene.CreateRoot("session")->AddComponent<QuantumSessionService>();
        StartMatch();
        // A fatal failure here ends SetUp; GoogleTest then skips the test's body but still runs
        // TearDown, whose own lines use only the spend service made above.
        ASSERT_TRUE(LocalPlayerSlotResolver::IsResolved());
        hud = Build("ui/battle/BattleHud");
        Tick();
        const auto panel = Find(*hud, "miningPanel");
        panel->SetActive(true); // as its tab opens it
        menu = panel->GetComponent<UI_MenuGamblingController>();
        Tick();
    }
    // Undoes SetUp from the outside in: the locator lets go of the service before it is disposed,
    // and the base fixture goes last.
    void TearDown() override
    {
        SceneServiceLocator::Instance()->Unregister<IResourceSpendService>();
        spend->Dispose();
        HudFixture::TearDown();
    }
    // Starts a session and runs six ticks, after which SetUp expects the local player's slot to be
    // resolved. A test may call it again once the earlier session has stopped.
    void StartMatch(int64_t magicStone = 10)
    {
        auto start = session->StartLocalTutorialSession(
            [magicStone](RuntimeConfig& config) {
                // SoloBattle fills the config first, so the stones set on the next line are the
                // ones that stand.
                Testing::SoloBattle(config);
                config.StartMagicStone = magicStone;
            },
            {});
        Ticks(6);
    }
    void Coin()
    {
        // At 1 stone a gamble, eight of them cost 8 of the 10 stones, so no run ends early for
        // want of stones.
        ApplyTableJson(*tables->GetSpecData<SpecData_InGameGambleChance>(), R"([
            {"Idx": 1, "SpellGrade": "Epic", "RewardIndex": 91002, "MagicStoneCount": 2, "Weight": 100},
            {"Idx": 2, "SpellGrade": "Legendary", "RewardIndex": 91002, "MagicStoneCount": 1, "Weight": 50}])");
    }
    /// Gambles the Legendary slot `count` times, each to the end of its effect, with the client's own stream drawn
    /// `clientDraws` times before each tap as other frames would; what each brought: 0 for a failure, else the spell.
    std::vector<int> GambleLegendary(int count, int clientDraws)
    {
        std::vector<int> outcomes;
        for (int i = 0; i < count; ++i) {
            for (int draw = 0; draw < clientDraws; ++draw)
                Engine::Random::Shared().NextUInt32();
            // Counts from before the tap, since a win shows only as a rise: a spell won a second
            // time goes from 1 to 2 and is still noticed.
            std::map<int, int> before;
            for (const auto& spell : tables->GetSpecData<SpecData_Spell>()->GetSpellsByGrade(ESpellGrade::Legendary))
                before[spell->SpellIndex] = Held(spell->SpellIndex);
            Tap("gambleSlotLegendary");
            // Long enough for the outcome and its effect to end; a tap while a slot still plays
            // would be refused and recorded as a failure.
            Ticks(130);
            int won = 0;
            for (const auto& [spellIndex, held] : before)
                if (Held(spellIndex) > held)
                    won = spellIndex;
            outcomes.push_back(won);
        }
        return outcomes;
    }
    /// The magic stones the simulation holds for the player.
    static int64_t MatchMagicStone()
    {
        const Lockstep::Frame* frame = QuantumViewFrame::Verified();
        // Reads player 0's stones, rounded down to whole ones; -1 means there is no verified frame
        // yet, which no test can mistake for an empty purse.
        return frame ? PlayerResourceMutation::ReadMagicStone(*frame, 0).FloorToInt() : -1;
    }
    int Held(int spellIndex) const
    {
        const auto data = model->GetSpellByIndex(spellIndex);
        return data ? data->TotalCount() : 0;
    }
    Engine::Ref<Engine::Node> Slot(std::string_view name) const { return Find(*hud, name); }
    void Tap(std::string_view slot) const
    {
        // Raises the click event itself, without a pointer, so a refused tap is one that the
        // event's listeners turned down.
        Slot(slot)->FindChild("gambleSlotButton")->GetComponent<Engine::UI::Button>()->Clicked().Raise();
    }
    // Sums copies, not distinct spells: two copies of one spell count as 2.
    int HeldOfGrade(ESpellGrade grade) const
    {
        int held = 0;
        for (const auto& spell : tables->GetSpecData<SpecData_Spell>()->GetSpellsByGrade(grade))
            if (const auto data = model->GetSpellByIndex(spell->SpellIndex))
                held += data->TotalCount();
        return held;
    }

    Engine::Ref<UserInGameModel> model;
    // Owned here while the service locator is given only its pointer, so it has to outlive its
    // registration.
    Engine::Owned<ResourceSpendService> spend;
    Engine::Owned<Testing::ToastKeys> toasts = Engine::New<Testing::ToastKeys>();
    Engine::Ref<QuantumSessionService> session;
    Engine::Ref<Engine::Node> hud;
    Engine::Ref<UI_MenuGamblingController> menu;
};

TEST_F(GambleMenuTest, SlotsShowTheirPriceAndTheirChanceWithOneDecimal)
{
    // The chance is the row's own weight, not its share of all weights: those add up to 200, and a
    // share would show 50.0% here.
    EXPECT_EQ(TextOf(*Slot("gambleSlotEpic"), "gambleCostText"), "2");
    EXPECT_EQ(TextOf(*Slot("gambleSlotEpic"), "gambleChanceText"), "100.0%");
    EXPECT_EQ(TextOf(*Slot("gambleSlotLegendary"), "gambleChanceText"), "0.0%");
    EXPECT_EQ(TextOf(*Slot("gambleSlotMythic"), "gambleCostText"), "1");
}

TEST_F(GambleMenuTest, ATapHoldsThePriceAndTheMatchDecidesWhatTheSlotThenShowsWithOneGambleAtATime)
{
    Tap("gambleSlotLegendary"); // never wins
    EXPECT_EQ(model->AvailableMagicStone(), 7); // held at once
    EXPECT_TRUE(menu->IsGamblePending());
    Tap("gambleSlotEpic"); // refused while the other gamble is out
    Ticks(4);
    EXPECT_FALSE(menu->IsGamblePending());
    EXPECT_TRUE(Shown(*Slot("gambleSlotLegendary"), "gambleFailEffect"));
    EXPECT_TRUE(menu->IsAnySlotPlaying());
    Tap("gambleSlotEpic"); // refused while the other slot plays
    Ticks(125);
    EXPECT_FALSE(menu->IsAnySlotPlaying());
    // 10 - 3: had either refused Epic tap gone through, its 2 stones would be missing too.
    EXPECT_EQ(MatchMagicStone(), 7);
    EXPECT_EQ(HeldOfGrade(ESpellGrade::Epic), 0);
    EXPECT_EQ(HeldOfGrade(ESpellGrade::Legendary), 0);

    Tap("gambleSlotEpic"); // always wins
    EXPECT_EQ(model->AvailableMagicStone(), model->MagicStone() - 2);
    Ticks(4);
    EXPECT_TRUE(Shown(*Slot("gambleSlotEpic"), "gambleSuccessEffect"));
    EXPECT_EQ(HeldOfGrade(ESpellGrade::Epic), 1); // held as the simulation holds it
    const auto trails = Channel<TrailEffectEventChannel>();
    // The gamble picks the spell, so the test looks for it; no Epic spell was held before, which
    // makes the one held now the one won.
    int won = 0;
    for (const auto& spell : tables->GetSpecData<SpecData_Spell>()->GetSpellsByGrade(ESpellGrade::Epic))
        if (Held(spell->SpellIndex) > 0)
            won = spell->SpellIndex;
    EXPECT_TRUE(trails->ShouldDefer(won)) << "the board waits for the trail that follows the effect";
    Ticks(125);
    EXPECT_EQ(MatchMagicStone(), 5);
    EXPECT_EQ(HeldOfGrade(ESpellGrade::Epic), 1);
}

// The match holds a won spell from the tap on, and so does the model; the spell count by the board showed it at once,
// two seconds before the spell's icon came. It counts the spell when its trail sets off, as a summon's.
TEST_F(GambleMenuTest, AWonSpellIsCountedWhenItsTrailSetsOffNotWhenTheOutcomeArrives)
{
    const std::string before = TextOf(*hud, "spellCountText");
    // Keeps the text from the slash on, so that "0/12" would give "/12" and the checks below need
    // not know the limit.
    const std::string max = before.substr(before.find('/'));
    Tap("gambleSlotEpic"); // always wins
    Ticks(4);
    // These two establish the moment under test: the model already holds the spell while the slot
    // is still playing. Without them a count of 0 would prove nothing.
    ASSERT_EQ(HeldOfGrade(ESpellGrade::Epic), 1);
    ASSERT_TRUE(menu->IsAnySlotPlaying());
    EXPECT_EQ(TextOf(*hud, "spellCountText"), "0" + max) << "while the slot plays its result";
    // Stops on the very tick the slot finishes, so the count is read just as the trail sets off;
    // the bound turns a slot that never finishes into a failure instead of an endless loop.
    for (int i = 0; i < 130 && menu->IsAnySlotPlaying(); ++i)
        Tick();
    ASSERT_FALSE(menu->IsAnySlotPlaying());
    EXPECT_EQ(TextOf(*hud, "spellCountText"), "1" + max) << "once the trail sets off";
}

TEST_F(GambleMenuTest, TheSameMatchSeedGambleAlikeWhateverTheClientDrewBetweenTheTaps)
{
    Coin();
    // The two runs differ in both the client's seed and its extra draws (none, then three before
    // each tap), so equal outcomes can't come from the client's stream.
    Engine::Random::Shared().Seed(1);
    const std::vector<int> first = GambleLegendary(8, 0);
    EXPECT_EQ(MatchMagicStone(), 2);
    Finish(session->StopSession());
    // Clears the spells won in the first run and refills the stones, so the second run starts as
    // the first did; the coin-flip table stays in place.
    model->ResetData();
    model->SetMagicStone(10);
    StartMatch();
    Engine::Random::Shared().Seed(2);
    const std::vector<int> second = GambleLegendary(8, 3);
    EXPECT_EQ(first, second);
    // Eight failures in both runs would also compare equal, so the failures must number from 1 to
    // 7 for the comparison to mean anything.
    EXPECT_NE(std::ranges::count(first, 0), 0) << "some fail";
    EXPECT_NE(std::ranges::count(first, 0), 8) << "some win";
}

TEST_F(GambleMenuTest, AGambleThatCannotBePaidSpendsNothing)
{
    Tap("gambleSlotMythic"); // priced in no in-battle currency
    Ticks(130);
    EXPECT_EQ(model->AvailableMagicStone(), 10);
    // This row's weight is 100, so a gamble that had gone through would have won a spell.
    EXPECT_EQ(HeldOfGrade(ESpellGrade::Mythic), 0);
    // Lowers only the model's stones, below the Legendary price of 3; the match is not told, so
    // the refusal has to come from the client's side.
    model->SetMagicStone(1);
    Tap("gambleSlotLegendary");
    // Fatal, because back() on an empty list is undefined.
    ASSERT_FALSE(toasts->keys.empty());
    EXPECT_EQ(toasts->keys.back(), "toast_not_enough_currency");
    EXPECT_FALSE(menu->IsAnySlotPlaying());
}

} // namespace
} // namespace Morvane::Template
