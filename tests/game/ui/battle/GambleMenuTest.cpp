#include "HudFixture.h"
#include "engine/ui/Selectable.h"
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
#include "simulation/state/RuntimeConfig.h"

#include <gtest/gtest.h>

namespace Morvane::Template {
namespace {

/// A solo battle with 10 magic stones and the HUD's gambling menu open, over gambles that always win (Epic, 2
/// stones), never win (Legendary, 3 stones) or are priced in no in-battle currency (Mythic).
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
        model->SetMagicStone(10);
        spend = Engine::New<ResourceSpendService>(model);
        spend->Initialize();
        SceneServiceLocator::Instance()->Register<IResourceSpendService>(spend.Get());
        auto node = scene.CreateRoot("spells");
        node->SetActive(false);
        node->AddComponent<SpellQuantumCallbacks>()->Bind(model, tables->GetSpecData<SpecData_Spell>());
        node->SetActive(true);
        Channel<TrailEffectEventChannel>()->ResetState();
        Channel<ToastEventChannel>()->OnToastOpen.Subscribe(toasts.Get(), &Testing::ToastKeys::Opened);
        session = scene.CreateRoot("session")->AddComponent<QuantumSessionService>();
        auto start = session->StartLocalTutorialSession(
            [](RuntimeConfig& config) {
                Testing::SoloBattle(config);
                config.StartMagicStone = 10;
            },
            {});
        Ticks(6);
        ASSERT_TRUE(LocalPlayerSlotResolver::IsResolved());
        hud = Build("ui/battle/BattleHud");
        Tick();
        const auto panel = Find(*hud, "miningPanel");
        panel->SetActive(true); // as its tab opens it
        menu = panel->GetComponent<UI_MenuGamblingController>();
        Tick();
    }
    void TearDown() override
    {
        SceneServiceLocator::Instance()->Unregister<IResourceSpendService>();
        spend->Dispose();
        HudFixture::TearDown();
    }
    Engine::Ref<Engine::Node> Slot(std::string_view name) const { return Find(*hud, name); }
    void Tap(std::string_view slot) const
    {
        Slot(slot)->FindChild("gambleSlotButton")->GetComponent<Engine::UI::Button>()->Clicked().Raise();
    }
    int HeldOfGrade(ESpellGrade grade) const
    {
        int held = 0;
        for (const auto& spell : tables->GetSpecData<SpecData_Spell>()->GetSpellsByGrade(grade))
            if (const auto data = model->GetSpellByIndex(spell->SpellIndex))
                held += data->TotalCount();
        return held;
    }

    Engine::Ref<UserInGameModel> model;
    Engine::Owned<ResourceSpendService> spend;
    Engine::Owned<Testing::ToastKeys> toasts = Engine::New<Testing::ToastKeys>();
    Engine::Ref<QuantumSessionService> session;
    Engine::Ref<Engine::Node> hud;
    Engine::Ref<UI_MenuGamblingController> menu;
};

TEST_F(GambleMenuTest, SlotsShowTheirPriceAndTheirChanceWithOneDecimal)
{
    EXPECT_EQ(TextOf(*Slot("gambleSlotEpic"), "gambleCostText"), "2");
    EXPECT_EQ(TextOf(*Slot("gambleSlotEpic"), "gambleChanceText"), "100.0%");
    EXPECT_EQ(TextOf(*Slot("gambleSlotLegendary"), "gambleChanceText"), "0.0%");
    EXPECT_EQ(TextOf(*Slot("gambleSlotMythic"), "gambleCostText"), "1");
}

TEST_F(GambleMenuTest, AFailureIsPaidAtOnceAndASuccessIsChargedAfterItsEffectWithOneGambleAtATime)
{
    Tap("gambleSlotLegendary"); // never wins
    EXPECT_EQ(model->AvailableMagicStone(), 7); // spent before the effect
    EXPECT_TRUE(Shown(*Slot("gambleSlotLegendary"), "gambleFailEffect"));
    EXPECT_TRUE(menu->IsAnySlotPlaying());
    Tap("gambleSlotEpic"); // refused while the other slot plays
    Ticks(125);
    EXPECT_FALSE(menu->IsAnySlotPlaying());
    EXPECT_EQ(HeldOfGrade(ESpellGrade::Epic), 0);
    EXPECT_EQ(HeldOfGrade(ESpellGrade::Legendary), 0);

    const int64_t before = model->AvailableMagicStone();
    Tap("gambleSlotEpic"); // always wins
    EXPECT_TRUE(Shown(*Slot("gambleSlotEpic"), "gambleSuccessEffect"));
    Ticks(110);
    EXPECT_EQ(model->AvailableMagicStone(), before); // nothing is reserved during the effect
    EXPECT_EQ(HeldOfGrade(ESpellGrade::Epic), 0);
    Ticks(15);
    EXPECT_EQ(HeldOfGrade(ESpellGrade::Epic), 1); // the summon carries the price, which the simulation charges
}

TEST_F(GambleMenuTest, AGambleThatCannotBePaidSpendsNothing)
{
    Tap("gambleSlotMythic"); // priced in no in-battle currency
    Ticks(130);
    EXPECT_EQ(model->AvailableMagicStone(), 10);
    EXPECT_EQ(HeldOfGrade(ESpellGrade::Mythic), 0);
    model->SetMagicStone(1);
    Tap("gambleSlotLegendary");
    ASSERT_FALSE(toasts->keys.empty());
    EXPECT_EQ(toasts->keys.back(), "toast_not_enough_currency");
    EXPECT_FALSE(menu->IsAnySlotPlaying());
}

} // namespace
} // namespace Morvane::Template
