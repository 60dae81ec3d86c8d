#include "HudFixture.h"
#include "engine/ui/Graphic.h"
#include "game/tables/spell/SpecData_SpellInfo.h"
#include "game/player/models/UserInGameModel.h"
#include "game/ui/battle/UI_InGameSpellInfoPopupController.h"
#include "game/ui/battle/UI_InGameSpellInfoPopupView.h"

#include <gtest/gtest.h>
#include <cmath>
#include <stdexcept>

namespace Morvane::Template {
namespace {

/// The spell info popup built from its template on the shipped tables and a new player's battle model.
class SpellInfoPopupTest : public Testing::HudFixture {
protected:
    void SetUp() override
    {
        HudFixture::SetUp();
        UseUserData();
        root = Build("popups/Popup_InGameInfo_Spell");
        Tick();
        popup = root->GetComponent<UI_InGameSpellInfoPopupController>();
        view = root->GetComponent<UI_InGameSpellInfoPopupView>();
    }
    Engine::Ref<Engine::Node> root;
    Engine::Ref<UI_InGameSpellInfoPopupController> popup;
    Engine::Ref<UI_InGameSpellInfoPopupView> view;
};

TEST_F(SpellInfoPopupTest, AttackAndCooldownShowTheirBonusOnlyWhenThereIsOne)
{
    const std::string bonus = UI_InGameInfoPopupViewBase::BonusStatColorHex();
    EXPECT_EQ(bonus, "5DFF40");
    struct Case {
        int64_t base, bonus;
        const char* text;
    };
    for (const Case& c : { Case { 20, 0, "20" }, Case { 20, -3, "20" }, Case { 20, 5, "" } }) {
        view->UpdateAttackText(c.base, c.bonus);
        const std::string expected = *c.text ? c.text : "20<br><color=#" + bonus + ">+5</color>";
        EXPECT_EQ(TextOf(*root, "spellInfoAttack"), expected);
    }
    view->UpdateCooldownText(2.0f, 1.995f); // less than 0.01 below: plain
    EXPECT_EQ(TextOf(*root, "spellInfoCooldown"), "2.0");
    view->UpdateCooldownText(2.0f, 1.5f);
    EXPECT_EQ(TextOf(*root, "spellInfoCooldown"), "<color=#" + bonus + ">1.5</color>");
}

TEST_F(SpellInfoPopupTest, ASpellShowsItsRowsAndItsCooldownFollowsTheCopiesHeld)
{
    popup->SetSpellData(100002); // Uncommon fire, 1.2 s
    EXPECT_EQ(TextOf(*root, "spellInfoName"), "Fire Mine");
    EXPECT_EQ(TextOf(*root, "spellInfoType"), "Fire");
    EXPECT_EQ(TextOf(*root, "spellInfoCooldown"), "1.2"); // none held
    // The figure is bare, so its caption names the unit.
    EXPECT_EQ(Find(*root, "spellInfoCooldownName")->GetComponent<Engine::UI::Label>()->ShownText(), "Cooldown (s)");
    const auto model = userData->UserInGameModel();
    for (int i = 0; i < 3; ++i)
        model->AddSpell(100002, true);
    EXPECT_EQ(TextOf(*root, "spellInfoCooldown"), "0.4");
    model->AddSpell(100001, true); // another spell leaves it alone
    EXPECT_EQ(TextOf(*root, "spellInfoCooldown"), "0.4");

    EXPECT_EQ(popup->GetElementSprite(ESpellElement::Water), "icons/elements/water");
    EXPECT_EQ(popup->GetElementSprite(ESpellElement::None), "");
    EXPECT_EQ(
        UI_InGameSpellInfoPopupController::BuildElementLocalKey(ESpellElement::Lightning), "spell_element_lightning");
    EXPECT_EQ(
        UI_InGameSpellInfoPopupController::BuildElementLocalKey(static_cast<ESpellElement>(4)), "spell_element_4");
    EXPECT_THROW(popup->SetSpellData(1), std::out_of_range); // no such row
}

/// The relative luminance of a colour, as contrast ratios take it.
float Luminance(const Engine::Color& c)
{
    const auto linear = [](float v) { return v <= 0.04045f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f); };
    return 0.2126f * linear(c.r) + 0.7152f * linear(c.g) + 0.0722f * linear(c.b);
}

/// Each grade's name, in its grade's colour, reads against what lies behind it (a contrast of at least 3, as large
/// bold letters need): grey, gold and green letters stood on the cream panel.
TEST_F(SpellInfoPopupTest, EveryGradesNameReadsAgainstWhatLiesBehindIt)
{
    const auto grade = Find(*root, "spellInfoGrade");
    ASSERT_TRUE(grade);
    Engine::Ref<Engine::UI::Image> behind;
    for (Engine::Ref<Engine::Node> node = grade->Parent(); node && !behind; node = node->Parent())
        behind = node->GetComponent<Engine::UI::Image>();
    ASSERT_TRUE(behind);
    const float back = Luminance(behind->GetColor());
    const auto rows = tables->Manager()->GetSpecData<SpecData_SpellInfo>();
    ASSERT_TRUE(rows);
    ASSERT_EQ(rows->datas.size(), 6u);
    for (const SpellInfoData& row : rows->datas) {
        view->UpdateGradeText(row.LocalKey, row.Color);
        const float text = Luminance(grade->GetComponent<Engine::UI::Label>()->GetColor());
        const float contrast = (std::max(text, back) + 0.05f) / (std::min(text, back) + 0.05f);
        EXPECT_GE(contrast, 3.0f) << row.LocalKey << " in " << row.Color;
    }
}

} // namespace
} // namespace Morvane::Template
