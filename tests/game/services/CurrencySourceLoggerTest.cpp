/*
 * Feeds grant reports from a real RewardManager to the currency logger and checks which batches
 * reach a scripted server. Change raises a grant, the logger queues it and posts it, and Chunks
 * turns the recorded requests back into lists of item ids. Between those steps the tests wait on
 * the logger's pending count and flushing state, because sending runs over later frames.
 */
#include "engine/base/Time.h"
#include "engine/scene/Node.h"
#include "engine/scene/SceneFixture.h"
#include "engine/scene/SceneManager.h"
#include "game/backend/BackendClientFixture.h"
#include "game/services/RewardManager.h"
#include "game/services/analytics/CurrencyLoggers.h"

#include <gtest/gtest.h>

namespace Morvane::Template {
namespace {

using namespace BackendClientTesting;
using Engine::Testing::HttpAnswer;

/// The logger fed by a reward service's grant reports, sending to a scripted backend.
class CurrencySourceLoggerTest : public BackendClientTest {
protected:
    void SetUp() override
    {
        BackendClientTest::SetUp();
        auto& scene = Engine::SceneManager::ActiveScene();
        rewards = scene.CreateRoot("rewards")->AddComponent<RewardManager>();
        logger = scene.CreateRoot("logger")->AddComponent<CurrencySourceLogger>();
        // The logger learns of grants through the service passed here, so this has to finish
        // before the first Change.
        Run(logger->Initialize({}, Engine::Ref<IRewardService>(rewards)));
    }
    void TearDown() override
    {
        // The logger lives in the scene, so it goes while the backend fixture is still up.
        Engine::Testing::UnloadScenes();
        BackendClientTest::TearDown();
    }
    void Change(int index)
    {
        // The two strings come back as the entry's category and subCategory, in that order.
        rewards->OnRewardGrantedWithSource().Raise(index, 1, 1, std::string("RewardManager"), std::string("Test"));
    }
    /// The item ids of each currency-log request, in order.
    static std::vector<std::vector<int>> Chunks(const std::vector<std::string>& requests)
    {
        std::vector<std::vector<int>> chunks;
        for (const auto& request : requests) {
            const auto body = Engine::JsonValue::Parse(OpenedBody(request));
            // The items member is a string that itself holds JSON, so it needs a second parse.
            const auto items = Engine::JsonValue::Parse(body.Member("items").AsString(""));
            std::vector<int> ids;
            for (size_t i = 0; i < items.Size(); ++i)
                ids.push_back(static_cast<int>(items.At(i).Member("itemId").AsInteger(0)));
            chunks.push_back(ids);
        }
        return chunks;
    }
    static std::vector<int> Range(int from, int to)
    {
        std::vector<int> ids;
        for (int i = from; i <= to; ++i)
            ids.push_back(i);
        return ids;
    }

    Engine::Ref<RewardManager> rewards;
    Engine::Ref<CurrencySourceLogger> logger;
};

TEST_F(CurrencySourceLoggerTest, ThirtyChangesGoAtOnceAndALaterOneFollowsInTheSameLoop)
{
    // This one scripted answer serves the three requests of the test.
    ScriptedServer server({ HttpAnswer(200, "", R"({"code":200})") });
    for (int i = 1; i <= 30; ++i)
        Change(i);
    Change(31); // while the first chunk is in flight
    RunUntil([&] { return !logger->IsFlushing() && logger->PendingCount() == 0; });
    EXPECT_EQ(Chunks(server.Requests()), (std::vector { Range(1, 30), Range(31, 31) }));

    // A lone change waits three seconds.
    const double before = Engine::Time::ScaledTime();
    Change(40);
    // 2.5 seconds is short of the wait, so the request count has to stay at two.
    RunUntil([&] { return Engine::Time::ScaledTime() - before > 2.5; });
    EXPECT_EQ(server.Requests().size(), 2u);
    RunUntil([&] { return server.Requests().size() == 3; });
    const auto body = Engine::JsonValue::Parse(OpenedBody(server.Requests().back()));
    const auto entry = Engine::JsonValue::Parse(body.Member("items").AsString("")).At(0);
    EXPECT_EQ(entry.Member("category").AsString(""), "RewardManager");
    EXPECT_EQ(entry.Member("subCategory").AsString(""), "Test");
    EXPECT_TRUE(entry.Member("clientUtcTime").AsString("").ends_with("Z"));
}

TEST_F(CurrencySourceLoggerTest, FailedSendsKeepTheirEntriesInOrderUntilTheFifthInARow)
{
    // The HTTP status is 200 here; the failure is told by the body alone.
    const std::string failure = HttpAnswer(200, "", R"({"code":500,"hasError":true})");
    ScriptedServer server({ failure, failure, HttpAnswer(200, "", R"({"code":200})") });
    for (int i = 1; i <= 30; ++i)
        Change(i);
    RunUntil([&] { return server.Requests().size() == 3 && logger->PendingCount() == 0 && !logger->IsFlushing(); });
    EXPECT_EQ(Chunks(server.Requests()), (std::vector { Range(1, 30), Range(1, 30), Range(1, 30) }));

    ScriptedServer down({ failure });
    // Thirty new ids, 101 to 130, fill one chunk. Had the two earlier failures still counted after
    // the success, the chunk would be dropped after three requests instead of five.
    for (int i = 1; i <= 30; ++i)
        Change(100 + i);
    RunUntil([&] { return down.Requests().size() == 5; });
    // The server records the fifth request before the logger has handled its answer, so the
    // pending count is read once the flush ends.
    RunUntil([&] { return !logger->IsFlushing(); });
    EXPECT_EQ(logger->PendingCount(), 0u); // the fifth failure dropped the chunk
}

} // namespace
} // namespace Morvane::Template
