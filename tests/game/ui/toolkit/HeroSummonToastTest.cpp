#include "engine/scene/Node.h"
#include "engine/scene/Template.h"
#include "engine/ui/Graphic.h"
#include "game/player/hero/UserHeroSkinModel.h"
#include "game/tables/hero/SpecData_HeroDef.h"
#include "game/ui/toolkit/PlayerDataFixture.h"
#include "game/ui/toolkit/toast/UI_HeroSummonToastController.h"

#include <gtest/gtest.h>

namespace Morvane::Template::Testing {
namespace {

class HeroSummonToastTest : public PlayerDataFixture { };

// The toast's portrait is the hero as its summoner dressed it: the same hero summoned in a skin shows the skin's
// portrait, so the toast and the board show one hero.
TEST_F(HeroSummonToastTest, ThePortraitWearsTheSummonersSkin)
{
    const auto instance = Engine::TemplateLibrary::Instantiate("toasts/Toast_HeroSummon", &canvas->GetNode());
    ASSERT_TRUE(instance.root);
    const auto toast = instance.root->GetComponent<UI_HeroSummonToastController>();
    ASSERT_TRUE(toast);
    const auto row = tables->Manager()->GetSpecData<SpecData_HeroDef>()->GetHeroData(20100);
    ASSERT_TRUE(row);
    Engine::Ref<Engine::UI::Image> icon;
    for (const auto& image : instance.root->GetComponentsInChildren<Engine::UI::Image>())
        if (image->GetNode().Name() == "heroIcon")
            icon = image;
    ASSERT_TRUE(icon);
    constexpr int OwnPlayer = -1;

    toast->SetHeroInfo(row, "Mira", OwnPlayer);
    EXPECT_EQ(icon->SpriteKey(), row->IconSpriteKey) << "no skin worn";

    data->UserHeroSkinModel()->ObtainSkin(20100, 610001);
    ASSERT_TRUE(data->UserHeroSkinModel()->TryEquip(610001));
    toast->SetHeroInfo(row, "Mira", OwnPlayer);
    EXPECT_EQ(icon->SpriteKey(), "skins/forge_blaze/full") << "the skin's own drawing of the hero";
    toast->SetHeroInfo(row, "Bramblewick", 1);
    EXPECT_EQ(icon->SpriteKey(), row->IconSpriteKey) << "another player, whose skins no running match tells";
}

} // namespace
} // namespace Morvane::Template::Testing
