/*
 * Runs the login panel's guest login against a started backend. Each test puts the panel on a
 * fresh root node, starts a wait, taps or cancels while the wait is pending, then passes the held
 * handle to Run, which yields the answer or throws. Requests are counted by a recorder rather than
 * read from the panel.
 */
#include "engine/scene/Node.h"
#include "engine/scene/SceneFixture.h"
#include "engine/scene/SceneManager.h"
#include "game/backend/BackendClientFixture.h"
#include "game/backend/account/AccountLoginService.h"
#include "game/ui/account/UI_LoginPanelController.h"

#include <stdexcept>

namespace BackendClientTesting {
namespace {

using namespace Morvane::Template;

/// The login panel over the real local backend, without its view.
class LoginPanelTest : public BackendClientTest {
protected:
    void SetUp() override
    {
        BackendClientTest::SetUp();
        EnterPlayModeWithTestKeys();
        StartBackend();
        panel = Engine::SceneManager::ActiveScene().CreateRoot("login")->AddComponent<UI_LoginPanelController>();
    }
    void TearDown() override
    {
        Engine::Testing::UnloadScenes();
        BackendClientTest::TearDown();
    }
    Engine::Ref<UI_LoginPanelController> panel;
};

TEST_F(LoginPanelTest, AGuestTapDuringTheWaitLogsInOnceAndCompletesIt)
{
    // Made before the first tap, so the single entry expected at the end covers the early tap and
    // the double tap alike.
    const auto recorder = Engine::New<TransportRecorder>();
    panel->HandleGuestLoginClick();
    int frames = 0;
    // The condition first holds on its 31st poll, which gives a stray request time to start.
    RunUntil([&] { return ++frames > 30; });
    EXPECT_TRUE(recorder->started.empty()) << "a tap before any wait does nothing";

    const auto waiting = panel->WaitForLoginAsync({});
    // The refused second wait must leave the first one pending, since its handle still delivers
    // the answer below.
    EXPECT_THROW(Run(panel->WaitForLoginAsync({})), std::logic_error) << "one wait at a time";
    panel->HandleGuestLoginClick();
    panel->HandleGuestLoginClick();
    const auto answer = Run(waiting);
    EXPECT_TRUE(AccountLoginService::IsLoginOK(answer));
    EXPECT_EQ(recorder->started, std::vector<std::string> { "/v1/account/createAccountOrLogin" });
    EXPECT_FALSE(panel->IsWaiting());
}

TEST_F(LoginPanelTest, ACancelledWaitEndsCancelledAndHidesThePanel)
{
    Engine::CancellationSource cancel;
    const auto waiting = panel->WaitForLoginAsync(cancel.Token());
    cancel.Cancel();
    EXPECT_THROW(Run(waiting), Engine::OperationCanceled);
    EXPECT_FALSE(panel->IsWaiting());
}

} // namespace
} // namespace BackendClientTesting
