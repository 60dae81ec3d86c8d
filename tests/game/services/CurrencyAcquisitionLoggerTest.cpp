/*
 * Changes currencies in the player's model and reads back the events that the logger sends through
 * EventLogSender into a log file on the device. SetUp installs the log before it initialises the
 * logger, so every later change passes through the whole path. The test then counts and inspects
 * the lines, covering spending, a repeated initialisation and a disabled node.
 */
#include "engine/reflect/JsonValue.h"
#include "engine/scene/Node.h"
#include "engine/scene/SceneManager.h"
#include "game/services/analytics/CurrencyLoggers.h"
#include "game/services/analytics/EventLogSender.h"
#include "game/ui/toolkit/PlayerDataFixture.h"
#include "platform/LogLines.h"
#include "platform/analytics/LocalAnalyticsLog.h"

#include <gtest/gtest.h>

namespace Morvane::Template::Testing {
namespace {

/// "get_currency" from the player's real currency model, written by the desktop's analytics log.
class CurrencyAcquisitionLoggerTest : public PlayerDataFixture {
protected:
    void SetUp() override
    {
        PlayerDataFixture::SetUp();
        log.emplace(device.Path() / "analytics");
        // The sender is given a pointer to the log held by this fixture, so TearDown takes it back
        // before the log is destroyed.
        EventLogSender::SetAnalyticsSdk(&*log);
        logger = Engine::SceneManager::ActiveScene().CreateRoot("currencyLog")->AddComponent<CurrencyAcquisitionLogger>();
        Finish(logger->Initialize(data));
    }
    void TearDown() override
    {
        EventLogSender::SetAnalyticsSdk(nullptr);
        PlayerDataFixture::TearDown();
    }
    // Reads the file anew on each call, so the result holds all events since SetUp, not just the
    // latest.
    std::vector<Engine::JsonValue> Events() const
    {
        return Platform::Testing::ReadLogLines(log->AnalyticsFile());
    }

    std::optional<Platform::LocalAnalyticsLog> log;
    Engine::Ref<CurrencyAcquisitionLogger> logger;
};

TEST_F(CurrencyAcquisitionLoggerTest, AnAdditionIsLoggedWithTheBalanceAfterItAndSpendingIsNot)
{
    ASSERT_TRUE(currency->TryAddCurrencyAmount(Gold, 250, "Test", __FILE__));
    ASSERT_TRUE(currency->TryAddCurrencyAmount(Gold, -100, "Test", __FILE__)); // spent
    // Adding zero succeeds in the model but leaves no event.
    ASSERT_TRUE(currency->TryAddCurrencyAmount(Gold, 0, "Test", __FILE__));
    logger->Initialize(data).Forget(); // a second initialisation does not subscribe twice
    ASSERT_TRUE(currency->TryAddCurrencyAmount(Gem, 30, "Test", __FILE__));

    const auto events = Events();
    // Of the four changes only +250 Gold and +30 Gem are logged; a doubled subscription would give
    // a second Gem line.
    ASSERT_EQ(events.size(), 2u);
    const auto gold = events[0].Member("parameters");
    EXPECT_EQ(events[0].Member("event").AsString(""), "get_currency");
    EXPECT_EQ(gold.MemberNames(),
        (std::vector<std::string> { "action", "currency_index", "currency_type", "amount", "balance" }));
    EXPECT_EQ(gold.Member("action").AsString(""), "Gold");
    EXPECT_EQ(gold.Member("currency_index").AsInteger(0), Gold);
    EXPECT_EQ(gold.Member("amount").AsInteger(0), 250);
    // Written at the time of the addition: the later spending of 100 does not alter it to 150.
    EXPECT_EQ(gold.Member("balance").AsInteger(0), 250) << "the balance once the addition is applied";
    EXPECT_EQ(events[1].Member("parameters").Member("currency_type").AsString(""), "Gem");
    EXPECT_EQ(events[1].Member("parameters").Member("balance").AsInteger(0), currency->GetCurrencyAmount(Gem));

    // The addition made while disabled is not logged afterwards either: enabling again and adding
    // 5 gives three events, not four.
    logger->GetNode().SetActive(false);
    ASSERT_TRUE(currency->TryAddCurrencyAmount(Gold, 5, "Test", __FILE__));
    EXPECT_EQ(Events().size(), 2u) << "disabled, it does not listen";
    logger->GetNode().SetActive(true);
    ASSERT_TRUE(currency->TryAddCurrencyAmount(Gold, 5, "Test", __FILE__));
    EXPECT_EQ(Events().size(), 3u) << "enabled again, once";
}

} // namespace
} // namespace Morvane::Template::Testing
