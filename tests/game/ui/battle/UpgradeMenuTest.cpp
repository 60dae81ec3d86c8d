#include "HudFixture.h"
#include "engine/text/TextEngine.h"
#include "engine/ui/Selectable.h"
#include "game/battle/rules/match/IdleMatchSession.h"
#include "game/core/channels/ToastEventChannel.h"
#include "game/core/util/ColorPalette.h"
#include "game/player/models/UserInGameModel.h"
#include "game/tables/ingame/SpecData_InGameUpgrade.h"
#include "game/ui/battle/UI_InGameChanceHeaderController.h"
#include "game/ui/battle/UI_MenuUpgradeController.h"
#include "game/ui/battle/UI_MenuUpgradeSlotView.h"

#include <gtest/gtest.h>

namespace Morvane::Template {
namespace {

class UpgradeMenuTest : public Testing::HudFixture {
protected:
    void SetUp() override
    {
        HudFixture::SetUp();
        UseUserData();
        toasts = Engine::New<Testing::ToastKeys>();
        Channel<ToastEventChannel>()->OnToastOpen.Subscribe(toasts.Get(), &Testing::ToastKeys::Opened);
        model = userData->UserInGameModel();
        hud = Build("ui/battle/BattleHud");
        Tick();
        slot = Find(*hud, "upgradeUpgradeSummonLevel");
        slot->Parent()->Parent()->SetActive(true); // the upgrade panel, as its tab opens it
        Tick();
    }
    void Tap() const { slot->FindChild("upgradeSlotButton")->GetComponent<Engine::UI::Button>()->Clicked().Raise(); }
    Engine::Owned<Testing::ToastKeys> toasts;
    Engine::Ref<UserInGameModel> model;
    Engine::Ref<Engine::Node> hud;
    Engine::Ref<Engine::Node> slot;
};

TEST_F(UpgradeMenuTest, ASlotShowsTheNextLevelsPriceUntilTheLastAndThenItsMaximum)
{
    const auto table = tables->GetSpecData<SpecData_InGameUpgrade>();
    const auto first = table->GetByTypeAndLevel(EInGameUpgradeType::UpgradeSummonLevel, 1);
    EXPECT_EQ(TextOf(*slot, "upgradeLevelText"), "Lv.1");
    EXPECT_EQ(TextOf(*slot, "upgradeCostText"), std::to_string(first->Cost));
    const auto cost = slot->FindChild("upgradeCostText")->GetComponent<Engine::UI::Label>();
    EXPECT_EQ(cost->GetColor(), ColorPalette::NotEnoughColor);
    Tap();
    EXPECT_EQ(toasts->keys, std::vector<std::string> { "toast_not_enough_currency" });
    model->SetCoin(first->Cost);
    EXPECT_EQ(cost->GetColor(), Engine::Color::White());

    const int max = table->GetMaxLevel(EInGameUpgradeType::UpgradeSummonLevel);
    model->SetUpgradeLevel(EInGameUpgradeType::UpgradeSummonLevel, max + 1); // as the simulation reports it
    EXPECT_EQ(TextOf(*slot, "upgradeLevelText"), "Lv." + std::to_string(max + 1));
    EXPECT_TRUE(Shown(*slot, "upgradeMaxPanel"));
    EXPECT_FALSE(Shown(*slot, "upgradeCostText"));
    EXPECT_TRUE(Shown(*slot, "upgradeEffect"));
    Tap();
    EXPECT_EQ(toasts->keys.back(), "toast_upgrade_max");
    Ticks(70); // a second of game time later the effect is gone
    EXPECT_FALSE(Shown(*slot, "upgradeEffect"));
}

// A battle's loading fills the menu's slots while the menu has never shown, so that their costs are warmed before its
// first open.
TEST_F(UpgradeMenuTest, AMenuThatHasNeverShownTakesItsCostsWhenFilled)
{
    const auto hidden = Build("ui/battle/BattleHud");
    Tick();
    const auto menus = hidden->GetComponentsInChildren<UI_MenuUpgradeController>(true);
    ASSERT_EQ(menus.size(), 1u);
    const auto unshown = Find(*hidden, "upgradeUpgradeSummonLevel");
    ASSERT_FALSE(unshown->IsActiveInHierarchy());
    menus.front()->Initialize();
    const auto first
        = tables->GetSpecData<SpecData_InGameUpgrade>()->GetByTypeAndLevel(EInGameUpgradeType::UpgradeSummonLevel, 1);
    EXPECT_EQ(TextOf(*unshown, "upgradeCostText"), std::to_string(first->Cost));
    EXPECT_EQ(TextOf(*unshown, "upgradeLevelText"), "Lv.1");
}

// A battle's loading writes each slot's levels from its current one up into the hidden menu and has them drawn
// ahead: the coin passing a price and an upgrade bought while the menu is open show the new colour, level and cost
// with no text drawn, where a menu left cold draws them.
TEST_F(UpgradeMenuTest, TheLevelsAboveWarmedAheadDrawNothingWhenAnUpgradeShowsThem)
{
    const auto panel = slot->Parent()->Parent();
    const auto menu = panel->GetComponent<UI_MenuUpgradeController>();
    const auto table = tables->GetSpecData<SpecData_InGameUpgrade>();
    Engine::TextEngine& text = Engine::TextEngine::Instance();
    for (const bool warmed : { false, true })
        for (const bool enough : { false, true }) {
            text.ClearCache();
            panel->SetActive(false);
            model->SetUpgradeLevel(EInGameUpgradeType::UpgradeSummonLevel, 1);
            model->SetCoin(0);
            if (warmed)
                menu->WarmLevels();
            text.WaitForPrepared();
            panel->SetActive(true);
            Tick();
            const int renders = text.RenderCount();
            model->SetCoin(enough ? table->GetByTypeAndLevel(EInGameUpgradeType::UpgradeSummonLevel, 3)->Cost : 0);
            model->SetUpgradeLevel(EInGameUpgradeType::UpgradeSummonLevel, 3); // as the simulation reports it
            Tick();
            // The pictures the window would draw of the slot's level and cost.
            for (const char* shown : { "upgradeLevelText", "upgradeCostText" }) {
                const auto label = slot->FindChild(shown)->GetComponent<Engine::UI::Label>();
                text.Render(label->Settings(), label->PictureScale());
            }
            EXPECT_EQ(text.RenderCount() > renders, !warmed) << "warmed " << warmed << ", enough " << enough;
            EXPECT_EQ(TextOf(*slot, "upgradeLevelText"), "Lv.3");
        }
    text.ClearCache();
}

// Only the summon level, the heroes' attack and the three elements' attack are read by the battle's rules;
// the grade upgrades, the idle mode's spell count and None raise nothing, so a slot of theirs would take
// coins for nothing.
TEST_F(UpgradeMenuTest, TheMenuSellsOnlyTheUpgradesThatTheBattleReads)
{
    std::vector<EInGameUpgradeType> sold;
    for (const auto& view : slot->Parent()->GetComponentsInChildren<UI_MenuUpgradeSlotView>(true))
        sold.push_back(view->UpgradeType());
    EXPECT_EQ(sold,
        (std::vector { EInGameUpgradeType::UpgradeSummonLevel, EInGameUpgradeType::UpgradeHero,
            EInGameUpgradeType::UpgradeFire, EInGameUpgradeType::UpgradeWater, EInGameUpgradeType::UpgradeLightning }));
}

/// The chances over the open upgrade menu are those of the summon the battle makes: a co-op battle's of its summon
/// level, an idle battle's of the idle normal summon, where every grade read 0.0%.
TEST_F(UpgradeMenuTest, TheChanceHeaderShowsTheChancesOfTheBattlesOwnSummon)
{
    const auto header = Find(*hud, "chanceHeader");
    ASSERT_TRUE(header);
    const auto chances = header->GetComponent<UI_InGameChanceHeaderController>();
    ASSERT_TRUE(chances);
    const auto shown = [&] {
        chances->Initialize();
        std::vector<std::string> texts;
        for (const char* grade : { "chanceValue1", "chanceValue2", "chanceValue3", "chanceValue4" })
            texts.push_back(TextOf(*header, grade));
        return texts;
    };
    EXPECT_EQ(shown(), (std::vector<std::string> { "70.0%", "25.0%", "4.5%", "0.5%" }));
    IdleMatchSession::SetActive();
    EXPECT_EQ(shown(), (std::vector<std::string> { "60.0%", "28.0%", "9.0%", "2.5%" }));
    IdleMatchSession::Clear();
}

// A battle's loading warms the chances of the summon levels above the one the match starts at while the row is
// hidden: the pictures of the new chances that an upgrade of the summon level shows while the row is open then stroke
// nothing, where a row left cold strokes the glyphs its new chances bring.
TEST_F(UpgradeMenuTest, TheChancesOfTheHigherSummonLevelsWarmedAheadStrokeNothingWhenTheyShow)
{
    const auto header = Find(*hud, "chanceHeader");
    const auto chances = header->GetComponent<UI_InGameChanceHeaderController>();
    Engine::TextEngine& text = Engine::TextEngine::Instance();
    for (const bool warmed : { false, true }) {
        text.ClearCache();
        header->SetActive(false);
        chances->Initialize();
        if (warmed)
            chances->WarmHigherLevels();
        text.WaitForPrepared();
        header->SetActive(true);
        model->SetUpgradeLevel(EInGameUpgradeType::UpgradeSummonLevel, model->SpellSummonLevel() + 1);
        Tick();
        const int outlines = text.OutlineCount();
        for (const auto& label : header->GetComponentsInChildren<Engine::UI::Label>())
            if (label->GetNode().Name().starts_with("chanceValue"))
                text.Render(label->Settings(), label->PictureScale());
        EXPECT_EQ(text.OutlineCount() > outlines, !warmed) << "warmed " << warmed;
    }
    EXPECT_EQ(TextOf(*header, "chanceValue1"), "52.0%") << "the third level's chances";
    text.ClearCache();
}

} // namespace
} // namespace Morvane::Template
