/*
 * Checks that the red dot of an idle shop ad follows the claims left today, and that a node set to
 * an item that is no ad fails on initialisation. Each test loads a one-node graph for a shop
 * index, then moves the clock, raises the hourly event or adds claims to the season model. Setting
 * the clock alone changes nothing; the hourly event makes the node evaluate.
 */
#include "PlayerDataFixture.h"
#include "game/core/channels/TimeEventChannel.h"
#include "game/player/idle/UserIdleSeasonModel.h"
#include "game/ui/toolkit/reddot/RedDotCollector.h"
#include "game/ui/toolkit/reddot/RedDotData_Base.h"
#include "game/ui/toolkit/reddot/RedDotGraph.h"

#include <gtest/gtest.h>
#include <stdexcept>

namespace Morvane::Template::Testing {
namespace {

// Shipped idle shop rows: 1 is a coin ad, 5 a day; 2 is the premium.
constexpr int CoinAd = 1, Premium = 2;

class IdleShopRedDotTest : public PlayerDataFixture {
protected:
    void TearDown() override
    {
        // The nodes are dropped before the base fixture takes down the scene and player data.
        RedDotGraph::Unload();
        RedDotCollector::Clear();
        PlayerDataFixture::TearDown();
    }
    static RedDotData_Base& Load(int shopIdx)
    {
        // The index is spliced into the JSON as a number, so index 1 gives `"_shopIdx": 1`.
        RedDotGraph::Load(R"([{"name": "IdleShopAd", "type": "RedDotData_IdleShopAd", "values": {"_shopIdx": )"
            + std::to_string(shopIdx) + "}}]");
        RedDotCollector::InitializeAll();
        return *RedDotGraph::Find("IdleShopAd");
    }
};

TEST_F(IdleShopRedDotTest, AnAdItemIsLitWhileAClaimIsLeftAndItsClockIsValid)
{
    const auto clock = hub->GetEvent<TimeEventChannel>();
    auto& node = Load(CoinAd);
    EXPECT_FALSE(node.IsNotice()) << "no valid clock yet";
    const Engine::DateTime now = Engine::DateTime::FromParts(2027, 3, 10, 23);
    clock->SetClock(now);
    clock->HourChanged(now);
    EXPECT_TRUE(node.IsNotice()) << "the hourly tick evaluates again";

    auto& season = *data->UserIdleSeasonModel();
    // Four of the five daily claims leave one, so the dot must still be lit.
    for (int i = 0; i < 4; ++i)
        season.AddShopClaimCount(CoinAd, now);
    EXPECT_TRUE(node.IsNotice());
    // A claim on another item must not use up the coin ad's last one; the claim after it is the
    // fifth and puts the dot out.
    season.AddShopClaimCount(Premium + 1, now);
    season.AddShopClaimCount(CoinAd, now);
    EXPECT_FALSE(node.IsNotice()) << "five claimed today";

    // 23:00 plus one hour is midnight on 11 March, so the five claims belong to the day before.
    const Engine::DateTime tomorrow = now.AddHours(1);
    clock->SetClock(tomorrow);
    EXPECT_FALSE(node.IsNotice()) << "nothing re-evaluates before the hour";
    clock->HourChanged(tomorrow);
    EXPECT_TRUE(node.IsNotice()) << "a new UTC day";
}

TEST_F(IdleShopRedDotTest, ANodeOnAnItemThatIsNoAdStopsTheInitialisation)
{
    try {
        // The error leaves `Load` before it can return a node, and `TearDown` still clears the
        // graph that was loaded.
        Load(Premium);
        FAIL() << "no error";
    } catch (const std::logic_error& error) {
        EXPECT_NE(std::string(error.what()).find("광고 상품이 아님 - shopIdx:2 (IdleShopAd)"), std::string::npos)
            << error.what();
    }
}

} // namespace
} // namespace Morvane::Template::Testing
