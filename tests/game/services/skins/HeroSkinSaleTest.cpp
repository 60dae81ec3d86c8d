/*
 * Checks when a hero skin is on sale, what buying it changes, and which appearance keys a worn
 * skin supplies. The fixture replaces the season schedule with two rows and starts with an invalid
 * clock, so the tests choose the time themselves. The sale handler works from that schedule, the
 * clock, the player data and the reward service. The last test uses the appearance resolver
 * instead, after replacing the skin skill rows and equipping skins.
 */
#include "game/battle/units/heroes/HeroSkinAppearanceResolver.h"
#include "game/core/channels/TimeEventChannel.h"
#include "game/player/hero/UserHeroSkinModel.h"
#include "game/services/skins/HeroSkinSaleHandler.h"
#include "game/tables/event/SpecData_EventHeroSkinPassSchedule.h"
#include "game/tables/skin/SpecData_HeroSkin.h"
#include "game/tables/skin/SpecData_HeroSkinSkill.h"
#include "game/ui/toolkit/PlayerDataFixture.h"

namespace Morvane::Template::Testing {
namespace {

using Engine::DateTime;

constexpr int PassSkin = 610001, ShopSkin = 610002;

/// The skin shop's rules over the real skin tables, reward service and player models.
class HeroSkinSaleTest : public PlayerDataFixture {
protected:
    void SetUp() override
    {
        PlayerDataFixture::SetUp();
        const auto manager = tables->Manager();
        schedule = manager->GetSpecData<SpecData_EventHeroSkinPassSchedule>();
        // Both seasons carry the same skin, with a gap between them. A rule that looked only at
        // the first row would already sell the skin in December. ShopSkin is in no season, so the
        // schedule never holds it back.
        ApplyTableJson(*schedule, R"([
            {"SeasonIdx": 1, "StartDate": "2026-11-01T00:00:00Z", "EndDate": "2026-12-01T00:00:00Z", "SkinIdx": 610001},
            {"SeasonIdx": 2, "StartDate": "2027-01-01T00:00:00Z", "EndDate": "2027-01-15T00:00:00Z", "SkinIdx": 610001}])");
        skins = manager->GetSpecData<SpecData_HeroSkin>();
        clock = hub->GetEvent<TimeEventChannel>();
        clock->SetInvalid();
        sale = Engine::New<HeroSkinSaleHandler>(schedule, clock, data, rewards);
    }
    // Dereferences without a check, so the index must have a row in the skin table.
    const HeroSkinData& Skin(int index) const { return *skins->Get(index); }

    std::shared_ptr<SpecData_EventHeroSkinPassSchedule> schedule;
    std::shared_ptr<SpecData_HeroSkin> skins;
    Engine::Ref<TimeEventChannel> clock;
    Engine::Owned<HeroSkinSaleHandler> sale;
};

TEST_F(HeroSkinSaleTest, APassSkinIsSoldOnlyAfterItsLastSeasonAndNeverWithoutAClock)
{
    EXPECT_FALSE(sale->IsOnSale(Skin(ShopSkin))) << "no server clock";
    clock->SetClock(*DateTime::ParseIso("2027-01-14T23:59:59Z"));
    EXPECT_TRUE(sale->IsOnSale(Skin(ShopSkin)));
    EXPECT_FALSE(sale->IsOnSale(Skin(PassSkin))) << "its second season runs until the 15th";
    // The end date is exclusive: one second earlier the season still ran, and at the exact end the
    // skin is on sale.
    clock->SetClock(*DateTime::ParseIso("2027-01-15T00:00:00Z"));
    EXPECT_TRUE(sale->IsOnSale(Skin(PassSkin)));

    // A copy, so that setting the price to 0 leaves the shared table row as it was.
    HeroSkinData free = Skin(ShopSkin);
    free.PurchaseCurrencyAmount = 0;
    EXPECT_FALSE(sale->IsOnSale(free)) << "no price, no sale";
}

TEST_F(HeroSkinSaleTest, ABuyGrantsTheSkinAndTakesThePriceOnce)
{
    Give(Gem, 1000);
    EXPECT_FALSE(sale->TryPurchase(Skin(ShopSkin))) << "1,500 gems";
    EXPECT_FALSE(data->UserHeroSkinModel()->IsOwned(ShopSkin));
    EXPECT_EQ(currency->GetCurrencyAmount(Gem), 1000);

    // Give sets the balance and does not add to it: 2,000 less the price of 1,500 leaves the 500
    // expected below.
    Give(Gem, 2000);
    EXPECT_TRUE(sale->TryPurchase(Skin(ShopSkin)));
    EXPECT_TRUE(data->UserHeroSkinModel()->IsOwned(ShopSkin));
    EXPECT_EQ(currency->GetCurrencyAmount(Gem), 500);
    // The clock has to be valid here. Without it IsOnSale is false anyway, and the check would say
    // nothing about ownership.
    clock->SetClock(*DateTime::ParseIso("2027-02-01T00:00:00Z"));
    EXPECT_FALSE(sale->IsOnSale(Skin(ShopSkin))) << "owned";
}

TEST_F(HeroSkinSaleTest, AWornSkinNamesItsBodyAndTheProjectilesOfItsSkills)
{
    // Each row leaves one key empty, so both a filled and an empty key are covered. An empty key
    // is answered as no key at all.
    ApplyTableJson(*tables->Manager()->GetSpecData<SpecData_HeroSkinSkill>(),
        R"([{"HeroSkinIdx": 610001, "SkillIdx": 100019, "PrefabKey": "Skill - Swing - 610001", "ProjectileKey": ""},
            {"HeroSkinIdx": 610002, "SkillIdx": 100019, "PrefabKey": "", "ProjectileKey": "Shot - 610002"}])");
    // This local hides the fixture's table member of the same name.
    HeroSkinAppearanceResolver skins;
    EXPECT_EQ(skins.GetPrefabKey(PassSkin, 20100), "Anim - 610001") << "a skin's body is named as the hero's own";
    EXPECT_FALSE(skins.GetPrefabKey(0, 20100)) << "no skin";
    EXPECT_FALSE(skins.GetEffectPrefabKey(PassSkin, 20100)) << "\"None\" is no key";
    EXPECT_EQ(skins.GetSkillPrefabKey(PassSkin, 100019), "Skill - Swing - 610001");
    EXPECT_FALSE(skins.GetSkillPrefabKey(PassSkin, 1));

    EXPECT_FALSE(skins.GetSkillProjectileKeyBySlot(100019, -1)) << "nothing worn";
    data->UserHeroSkinModel()->ObtainSkin(20100, PassSkin);
    data->UserHeroSkinModel()->ObtainSkin(20600, ShopSkin);
    ASSERT_TRUE(data->UserHeroSkinModel()->TryEquip(PassSkin));
    EXPECT_FALSE(skins.GetSkillProjectileKeyBySlot(100019, -1)) << "the worn skin's row has no projectile";
    // The two skins belong to different heroes, and the lookup is given only a skill and a slot.
    // It has to get from the skill to the worn skin whose row names a projectile.
    ASSERT_TRUE(data->UserHeroSkinModel()->TryEquip(ShopSkin));
    EXPECT_EQ(skins.GetSkillProjectileKeyBySlot(100019, -1), "Shot - 610002");
    EXPECT_FALSE(skins.GetSkillProjectileKeyBySlot(100019, 1)) << "another player, and no match running";
}

} // namespace
} // namespace Morvane::Template::Testing
