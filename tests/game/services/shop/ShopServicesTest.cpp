/*
 * Runs the purchase and random box services over the fixture's player models, tables and reward
 * service, which both are built on. The purchase test follows a deal from its price, through the
 * currency change events collected as strings, to the purchase count. The box tests write owned
 * skins, levels and cards straight into the player models, then ask which items may still be
 * drawn. The last test also passes rewards that are in no model yet and expects them to count as
 * owned.
 */
#include "game/player/hero/UserCommanderSkinModel.h"
#include "game/player/hero/UserHeroSkinModel.h"
#include "game/player/shop/UserShopPurchaseModel.h"
#include "game/services/shop/RandomBoxService.h"
#include "game/services/shop/ShopPurchaseService.h"
#include "game/tables/SpecDataManager.h"
#include "game/tables/skin/SpecData_CommanderSkin.h"
#include "game/tables/skin/SpecData_CommanderSkinUpgrade.h"
#include "game/ui/toolkit/PlayerDataFixture.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace Morvane::Template::Testing {
namespace {

constexpr int HeroBox = 92001; // one of 19 heroes
constexpr int FreeGold = 13; // 3,000 gold, no price
constexpr int GoldForGems = 10; // 10,000 gold for 50 gems

/// The label of each change of a currency, with the currency and the amount.
class Grants final : public Engine::Object {
public:
    // The two unnamed parameters are part of the event's signature and are ignored. The amount
    // keeps its sign, so a price is told from a gain: paying 50 gems ends in "90003 -50".
    void Granted(
        const int32_t& index, const int64_t& amount, const int64_t&, const std::string&, const std::string& label)
    {
        labels.push_back(label + " " + std::to_string(index) + " " + std::to_string(amount));
    }
    std::vector<std::string> labels;
};

class ShopServicesTest : public PlayerDataFixture {
protected:
    void SetUp() override
    {
        PlayerDataFixture::SetUp();
        currency->OnCurrencyChangedWithSource.Subscribe(grants.Get(), &Grants::Granted);
        shop = Engine::New<ShopPurchaseService>(rewards, data, tables->Manager());
        boxes = Engine::New<RandomBoxService>(rewards, data, tables->Manager());
    }
    // Made with the fixture object, because SetUp subscribes it by address. The services wait for
    // SetUp, as they take what the base SetUp prepares.
    Engine::Owned<Grants> grants = Engine::New<Grants>();
    Engine::Owned<ShopPurchaseService> shop;
    Engine::Owned<RandomBoxService> boxes;
};

TEST_F(ShopServicesTest, ADealIsGrantedCountedAndPaidUnderItsLabel)
{
    // A refused purchase has to leave no trace: no currency event and no count.
    EXPECT_FALSE(shop->TryPurchase(GoldForGems, std::nullopt, false, __FILE__)) << "no gems";
    EXPECT_TRUE(grants->labels.empty());
    EXPECT_EQ(data->UserShopPurchaseModel()->GetPurchaseCount(GoldForGems), 0);

    // Exactly two deals' worth: 2 x 50 gems brings the balance to 0 and 2 x 10,000 gold makes
    // 20,000.
    Give(Gem, 100);
    EXPECT_TRUE(shop->TryPurchase(GoldForGems, std::nullopt, false, __FILE__));
    EXPECT_TRUE(shop->TryPurchase(GoldForGems, std::nullopt, false, __FILE__));
    EXPECT_EQ(currency->GetCurrencyAmount(Gem), 0);
    EXPECT_EQ(currency->GetCurrencyAmount(Gold), 20000);
    EXPECT_EQ(data->UserShopPurchaseModel()->GetPurchaseCount(GoldForGems), 2);

    // The optional string becomes the last part of the label. Without it the label ends at the
    // deal's index, as in "GoldShop|10".
    EXPECT_TRUE(shop->TryPurchase(FreeGold, std::string("ads"), true, __FILE__));
    ASSERT_FALSE(grants->labels.empty());
    EXPECT_EQ(grants->labels.back(), "GoldShop|13|ads 90002 3000");
    // Searched for, not taken from a fixed place, so the check holds whichever of price and gold
    // is booked first.
    EXPECT_NE(std::ranges::find(grants->labels, "GoldShop|10 90003 -50"), grants->labels.end());

    EXPECT_FALSE(shop->TryPurchase(999, std::nullopt, false, __FILE__));
    ASSERT_FALSE(errors.empty());
    EXPECT_NE(errors.back().find("상품 스펙 없음"), std::string::npos);
}

TEST_F(ShopServicesTest, ABoxDrawsOneOfItsCandidatesAndOtherItemsAreNoBoxes)
{
    EXPECT_TRUE(boxes->IsRandomBox(HeroBox));
    std::vector<int> contents;
    boxes->GetValues(HeroBox, contents);
    ASSERT_EQ(contents.size(), 19u);
    EXPECT_EQ(boxes->GetCandidateCount(HeroBox), 19) << "heroes may come again";
    // With 19 candidates the box gives this one 1/19, so a candidate that drops out changes the
    // chance of the others.
    EXPECT_FLOAT_EQ(boxes->GetChanceRate(HeroBox, contents[0]), 1.0f / 19);
    const std::optional<int> drawn = boxes->TryDraw(HeroBox);
    ASSERT_TRUE(drawn);
    // The draw is random, so only membership in the box can be checked.
    EXPECT_NE(std::ranges::find(contents, *drawn), contents.end());

    EXPECT_FALSE(boxes->IsRandomBox(Gold)) << "a currency";
    EXPECT_FALSE(boxes->IsRandomBox(0));
    // Drawing from something that is no box gives an empty optional.
    EXPECT_FALSE(boxes->TryDraw(Gold));
    EXPECT_FALSE(boxes->IsCandidate(0));
}

TEST_F(ShopServicesTest, AnOwnedSkinComesOutOfABoxOnlyWhileItsCardsCanStillRaiseIt)
{
    constexpr int CaptainSkin = 600001; // up to level 10; levels 8 and 9 need 8 and 9 cards
    constexpr int Skin = 610001;
    EXPECT_TRUE(boxes->IsCandidate(CaptainSkin)) << "not owned";
    EXPECT_TRUE(boxes->IsCandidate(Skin)) << "not owned";

    data->UserHeroSkinModel()->ObtainSkin(20100, Skin);
    EXPECT_FALSE(boxes->IsCandidate(Skin)) << "a hero skin is owned once";
    EXPECT_EQ(boxes->GetChanceRate(HeroBox, Skin), 0.0f);

    const auto captains = data->UserCommanderSkinModel();
    captains->ObtainSkin(CaptainSkin);
    captains->SetLevel(CaptainSkin, 8);
    // From level 8 the top costs 8 + 9 = 17 cards, so 16 leave the skin a candidate and 17 do not.
    // From level 9 only the last 9 count.
    const struct {
        int level;
        int cards;
        bool candidate;
    } cases[] = {
        { 8, 16, true }, // one card short of level 10
        { 8, 17, false }, // the cards held pay for every level left
        { 9, 8, true },
        { 9, 9, false },
        { 10, 0, false }, // at the top
    };
    for (const auto& c : cases) {
        captains->SetLevel(CaptainSkin, c.level);
        captains->SetCardCount(CaptainSkin, c.cards);
        EXPECT_EQ(boxes->IsCandidate(CaptainSkin), c.candidate) << c.level << " " << c.cards;
    }
}

TEST_F(ShopServicesTest, WhatAGrantGivesAlreadyCountsAsOwnedForItsBoxes)
{
    constexpr int CaptainSkin = 600001; // up to level 10; levels 1 to 9 need 1 to 9 cards, 45 in all
    const auto resolver = Engine::New<RandomBoxCandidateResolver>(rewards, data,
        tables->Manager()->GetSpecData<SpecData_CommanderSkin>(),
        tables->Manager()->GetSpecData<SpecData_CommanderSkinUpgrade>());
    const auto captains = data->UserCommanderSkinModel();
    // For a skin not owned, the first copy granted is the skin itself and only the rest are cards.
    // That puts the limit at 46 copies, not 45.
    const struct {
        bool owned;
        int level, cards;
        int64_t granted;
        bool candidate;
    } cases[] = {
        { false, 0, 0, 1, true }, // comes at level 1 with no card
        { false, 0, 0, 45, true }, // level 1 with 44 cards: one short of level 10
        { false, 0, 0, 46, false }, // level 1 with 45 cards: enough for level 10
        { true, 9, 8, 0, true }, // level 9 with 8 cards: one short of level 10
        { true, 9, 8, 1, false }, // the card granted pays for the last level
    };
    for (const auto& c : cases) {
        // Clears the skin, level and cards of the row before, so the rows do not depend on their
        // order.
        captains->ResetData();
        if (c.owned) {
            captains->ObtainSkin(CaptainSkin);
            captains->SetLevel(CaptainSkin, c.level);
            captains->SetCardCount(CaptainSkin, c.cards);
        }
        // The currency entry shows that other rewards in the list do not matter, and the row with
        // 0 granted shows that an entry of no amount adds no card.
        const RewardList granted { { 90002, 100 }, { CaptainSkin, c.granted } };
        EXPECT_EQ(resolver->IsCandidate(CaptainSkin, granted), c.candidate) << c.owned << " " << c.granted;
    }

    // A hero skin or a profile item that the grant gives comes out of no box; the rest of the box still can.
    constexpr int SkinBox = 92101, FirstSkin = 610001;
    // Six of the box's skins, 610001 to 610006, are given, which leaves 610007 as the only
    // possible draw. Ten draws in a row must all return it.
    RewardList given;
    for (int skin = FirstSkin; skin < FirstSkin + 6; ++skin)
        given.emplace_back(skin, 1);
    for (int draw = 0; draw < 10; ++draw)
        EXPECT_EQ(boxes->TryDrawBeside(SkinBox, given), FirstSkin + 6);
    given.emplace_back(FirstSkin + 6, 1);
    EXPECT_FALSE(boxes->TryDrawBeside(SkinBox, given));
    // TryDraw takes no list and looks at the player models alone, so this also shows that
    // TryDrawBeside stored nothing there.
    EXPECT_TRUE(boxes->TryDraw(SkinBox)) << "nothing is owned yet";
}

} // namespace
} // namespace Morvane::Template::Testing
