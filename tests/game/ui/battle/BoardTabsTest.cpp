/*
 * Builds the battle HUD over user data and checks two of its menu tab buttons by the text and
 * visibility of named nodes. The hero tab is driven through the board and hero models, the bounty
 * tab by cooldown events raised on the channel. The checks follow a model change or event
 * directly, so the tabs must react without a tick.
 */
#include "HudFixture.h"
#include "game/core/channels/BountyEventChannel.h"
#include "game/player/hero/UserHeroModel.h"
#include "game/player/models/UserInGameModel.h"
#include "game/ui/battle/UI_MenuTabButton_BountyController.h"
#include "game/ui/battle/UI_MenuTabButton_HeroController.h"

#include <gtest/gtest.h>

namespace Morvane::Template {
namespace {

class BoardTabsTest : public Testing::HudFixture {
protected:
    void SetUp() override
    {
        HudFixture::SetUp();
        UseUserData();
        hud = Build("ui/battle/BattleHud");
        Tick();
    }
    Engine::Ref<Engine::Node> hud;
};

TEST_F(BoardTabsTest, TheHeroTabCountsOwnedBaseHeroesWhoseRecipeTheBoardHolds)
{
    const auto model = userData->UserInGameModel();
    userData->UserHeroModel()->PurchaseHero(21600); // Fizzy Bear: recipe 100001, 100002, 100007
    model->AddSpell(100001, true);
    model->AddSpell(100002, true);
    EXPECT_FALSE(Shown(*hud, "heroBadge"));
    model->AddSpell(100007, true);
    EXPECT_TRUE(Shown(*hud, "heroBadge"));
    EXPECT_EQ(TextOf(*hud, "heroBadgeText"), "1");
    model->SetLockedSpellCount(100007, 1); // a copy locked to a hero is no material
    model->RemoveSpell(100007, 1);
    EXPECT_FALSE(Shown(*hud, "heroBadge"));

    const auto tab = Find(*hud, "heroButton")->GetComponent<UI_MenuTabButton_HeroController>();
    // An empty recipe counts as unsatisfied, not as trivially met.
    EXPECT_FALSE(tab->IsRecipeSatisfied({}));
    // With a second 100001 on the board, a recipe asking for two passes and one asking for three
    // fails: copies are counted.
    model->AddSpell(100001, true);
    EXPECT_TRUE(tab->IsRecipeSatisfied({ 100001, 100001, 100002 }));
    EXPECT_FALSE(tab->IsRecipeSatisfied({ 100001, 100001, 100001 }));
}

TEST_F(BoardTabsTest, TheBountyTabCountsItsCooldownDownInGameTime)
{
    EXPECT_TRUE(Shown(*hud, "bountyNoti"));
    Channel<BountyEventChannel>()->OnBountyCooldownStarted.Raise(3.0f);
    EXPECT_FALSE(Shown(*hud, "bountyNoti"));
    EXPECT_EQ(TextOf(*hud, "bountyCooldownText"), "3");
    // Just over a second at 60 ticks a second: about 1.98 s remain, rounded up to 2.
    Ticks(61);
    EXPECT_EQ(TextOf(*hud, "bountyCooldownText"), "2");
    Channel<BountyEventChannel>()->OnBountyCooldownStarted.Raise(5.0f); // a new cooldown starts over, full
    EXPECT_EQ(TextOf(*hud, "bountyCooldownText"), "5");
    Ticks(320);
    EXPECT_TRUE(Shown(*hud, "bountyNoti"));
    EXPECT_FALSE(Shown(*hud, "bountyCooldownPanel"));
}

} // namespace
} // namespace Morvane::Template
