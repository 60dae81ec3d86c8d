/*
 * Runs the title's flow without a backend first, then starts one and waits for the data to load.
 * The recorder lists the calls made and the log sink keeps the lines tagged "TitleFlow", which
 * together show that failed logins repeat while the success is logged and loaded once.
 */
#include "game/scenes/TitleFlow.h"

#include "engine/base/Log.h"
#include "engine/scene/Node.h"
#include "engine/scene/SceneFixture.h"
#include "engine/scene/SceneManager.h"
#include "game/backend/BackendClientFixture.h"

#include <algorithm>

namespace BackendClientTesting {
namespace {

using namespace Morvane::Template;

class TitleFlowTest : public BackendClientTest {
protected:
    void SetUp() override
    {
        BackendClientTest::SetUp();
        EnterPlayModeWithTestKeys();
        sink = Engine::Log::AddSink([this](Engine::Log::Level, std::string_view tag, std::string_view text) {
            if (tag == "TitleFlow")
                lines.emplace_back(text);
        });
    }
    void TearDown() override
    {
        // The sink captured this fixture, so it is removed before the fixture goes away.
        Engine::Log::RemoveSink(sink);
        Engine::Testing::UnloadScenes();
        BackendClientTest::TearDown();
    }
    int sink = 0;
    std::vector<std::string> lines;
};

TEST_F(TitleFlowTest, ItLogsInAgainUntilTheBackendAnswersThenLoadsTheDataOnce)
{
    const auto recorder = Engine::New<TransportRecorder>();
    const auto flow = Engine::SceneManager::ActiveScene().CreateRoot("title")->AddComponent<TitleFlow>();
    int frames = 0;
    // The condition counts its own calls and holds on the sixth, enough for three login attempts.
    RunUntil([&] { return ++frames > 5; }); // no backend configured yet: every call fails at once
    EXPECT_GE(flow->LoginAttempts(), 3);
    // Failed attempts write no line under this tag, so the one found later comes from the
    // successful login.
    EXPECT_TRUE(lines.empty());

    StartBackend();
    RunUntil([&] { return flow->IsDataLoaded(); });
    ASSERT_TRUE(flow->IsDataLoaded());
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_TRUE(lines[0].starts_with("login ok. admin=false, gamerId=")) << lines[0];
    EXPECT_TRUE(lines[0].ends_with(", newAccount=true")) << lines[0];
    EXPECT_EQ(std::count(recorder->started.begin(), recorder->started.end(), "/v1/gameData/loadAll"), 1);
}

} // namespace
} // namespace BackendClientTesting
