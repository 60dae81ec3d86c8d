/*
 * Exercises the idle wallet and the season's start grant on the objects the idle fixture sets up.
 * The first tests pin down which indexes and amounts the wallet accepts, how a spend is held to
 * the balance, and what a season reset takes away. The event test collects balance changes in a
 * Hearing object. The last two drive the granter through Season() and the info table, since a
 * grant depends on both.
 */
#include "IdleFixture.h"
#include "game/tables/idle/SpecData_IdleInGameInfo.h"

#include <stdexcept>

namespace Morvane::Template {
namespace {

using Testing::IdleFixture;

class Hearing final : public Engine::Object {
public:
    void Changed(const int& index, const int64_t& balance) { heard.emplace_back(index, balance); }
    std::vector<std::pair<int, int64_t>> heard;
};

using IdleWalletTest = IdleFixture;

TEST_F(IdleWalletTest, OnlyTheThreeIdleCurrenciesAndNoNegativeAmountsAreAccepted)
{
    // Index 1 is a currency the player can own, as the event test gives it, yet the wallet refuses
    // it like an unknown one.
    for (const int index : { 90036, 90040, 1, 0 }) {
        EXPECT_THROW(wallet->Get(index), std::out_of_range) << index;
        EXPECT_THROW(wallet->Add(index, 1, "Test"), std::out_of_range) << index;
        EXPECT_THROW(wallet->TrySpend(index, 1, "Test"), std::out_of_range) << index;
        EXPECT_THROW(wallet->CanSpend(index, 1), std::out_of_range) << index;
    }
    for (const int index : { Point, Coin, Gem }) {
        // A negative amount throws instead of returning false, which keeps it apart from a balance
        // that is merely too small.
        EXPECT_THROW(wallet->Add(index, -1, "Test"), std::out_of_range) << index;
        EXPECT_THROW(wallet->TrySpend(index, -1, "Test"), std::out_of_range) << index;
        EXPECT_THROW(wallet->CanSpend(index, -1), std::out_of_range) << index;
    }
    try {
        wallet->Get(7);
    } catch (const std::out_of_range& error) {
        EXPECT_STREQ(error.what(), "currencyIdx: 방치형 재화 Idx가 아님");
    }
}

TEST_F(IdleWalletTest, SpendingTakesAtMostTheBalanceAndTheSeasonResetKeepsPoints)
{
    wallet->Add(Coin, 30, "Test");
    wallet->Add(Gem, 7, "Test");
    wallet->Add(Point, 11, "Test");
    EXPECT_TRUE(wallet->CanSpend(Coin, 30));
    EXPECT_FALSE(wallet->CanSpend(Coin, 31));
    // A refused spend takes nothing: 31 asked of 30 leaves 30, while exactly 30 leaves 0.
    EXPECT_FALSE(wallet->TrySpend(Coin, 31, "Test"));
    EXPECT_EQ(wallet->Get(Coin), 30);
    EXPECT_TRUE(wallet->TrySpend(Coin, 30, "Test"));
    EXPECT_EQ(wallet->Get(Coin), 0);

    wallet->Add(Coin, 5, "Test");
    wallet->ResetSeasonBalance(IdleSeasonService::RESET_REASON);
    EXPECT_EQ(wallet->Get(Coin), 0);
    EXPECT_EQ(wallet->Get(Gem), 0);
    EXPECT_EQ(wallet->Get(Point), 11);
}

TEST_F(IdleWalletTest, TheChangeEventIsTheCurrencyModelsAndHearsEveryCurrency)
{
    const auto hearing = Engine::New<Hearing>();
    wallet->OnChanged().Subscribe(hearing.Get(), &Hearing::Changed);
    // Adding zero still raises the event, so this is the first of the two entries heard.
    wallet->Add(Point, 0, "Test");
    Give(1, 40); // an out-game currency
    wallet->OnChanged().Unsubscribe(hearing.Get(), &Hearing::Changed);
    wallet->Add(Coin, 3, "Test");
    ASSERT_EQ(hearing->heard.size(), 2u);
    EXPECT_EQ(hearing->heard[0], std::make_pair(Point, int64_t { 0 }));
    EXPECT_EQ(hearing->heard[1], std::make_pair(1, int64_t { 40 }));
}

TEST_F(IdleWalletTest, TheStartCurrencyComesOnceASeason)
{
    const auto info = tables->Manager()->GetSpecData<SpecData_IdleInGameInfo>()->datas.Handle(0);
    Season().StartSeason(3, Engine::DateTime::FromParts(2027, 1, 4));
    EXPECT_TRUE(granter->GrantIfNeeded());
    EXPECT_FALSE(granter->GrantIfNeeded());
    EXPECT_EQ(wallet->Get(Coin), info->Start_IdleCoin);
    EXPECT_EQ(wallet->Get(Gem), info->Start_IdleGem);
    EXPECT_EQ(Granted(IdleStartCurrencyGranter::REASON, Coin), info->Start_IdleCoin);

    Season().StartSeason(4, Engine::DateTime::FromParts(2027, 1, 11));
    EXPECT_TRUE(granter->GrantIfNeeded());
    // Granted adds up over both seasons, so the second grant shows as twice the start amount.
    EXPECT_EQ(Granted(IdleStartCurrencyGranter::REASON, Coin), 2 * info->Start_IdleCoin);
}

TEST_F(IdleWalletTest, WithoutAnIdleInfoRowTheGrantFailsAndMarksNothing)
{
    Rows<SpecData_IdleInGameInfo>("[]");
    EXPECT_ANY_THROW(granter->GrantIfNeeded());
    // Were the mark set before the throw, the season would count as granted without having paid.
    EXPECT_FALSE(Season().IsStartCurrencyGranted());
}

} // namespace
} // namespace Morvane::Template
