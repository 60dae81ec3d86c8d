/*
 * Feeds answers to the server status manager and checks which popup it raises, whether game time
 * stops and what becomes of the notices. The first group raises codes and JSON straight on the
 * transport's static event, with no HTTP involved. The session and version checks instead send
 * real requests to a scripted server and pump the HTTP client and the frames by hand until the
 * check ends or a popup appears. The time scale is global, so a block in one test would reach the
 * next if TearDown didn't restore it.
 */
#include "game/services/ServerStatusManager.h"

#include "../toolkit/ToolkitFixture.h"
#include "engine/base/Time.h"
#include "engine/ui/Selectable.h"
#include "game/backend/BackendClientFixture.h"
#include "game/backend/CavrixTransport.h"
#include "game/core/channels/PopupEventChannel.h"
#include "game/core/localize/LocalizedText.h"
#include "game/ui/toolkit/EToastType.h"
#include "game/ui/toolkit/toast/ActiveToastRegistry.h"
#include "game/ui/toolkit/toast/ToastManager.h"

#include <gtest/gtest.h>

namespace Morvane::Template {
namespace {

/// The real server status manager over the shipped popups; answers are fed as the transport raises them.
class ServerStatusManagerTest : public Testing::ToolkitFixture {
protected:
    void SetUp() override
    {
        ToolkitFixture::SetUp();
        manager = Engine::SceneManager::ActiveScene().CreateRoot("status")->AddComponent<ServerStatusManager>();
    }
    void TearDown() override
    {
        // A block leaves the global time scale at 0. Without this reset the next test, or the next
        // case of the loop below, would start with time stopped and its check for 0 would prove
        // nothing.
        Engine::Time::SetTimeScale(1);
        ToolkitFixture::TearDown();
    }
    void Answer(int code, const std::string& data)
    {
        // The data must be valid JSON text, but needn't be an object: one test passes an array.
        CavrixTransport::ResponseReceived.Raise(code, std::string(), Engine::JsonValue::Parse(data));
        // Five frames let the manager react and its popup appear, or fail to, before the test
        // looks.
        for (int i = 0; i < 5; ++i)
            Tick();
    }
    /// The popups on the manager's own canvas, by their node names.
    std::vector<std::string> Shown() const
    {
        std::vector<std::string> names;
        // With no canvas in the scene the list stays empty, which reads the same as a canvas
        // without popups.
        if (const auto canvas = Engine::SceneManager::FindNode(ServerStatusManager::CanvasObjectName))
            for (const auto& child : canvas->Children())
                names.push_back(child->Name());
        return names;
    }
    Engine::Ref<ServerStatusManager> manager;
};

TEST_F(ServerStatusManagerTest, BlockingAnswersShowOnePopupAndStopGameTime)
{
    // Both the code and the data can block. Code 101 shows the ban popup even though its data says
    // maintenance, so the code goes first; under a plain 200 the same data shows the maintenance
    // popup.
    const struct {
        int code;
        const char* data;
        const char* popup;
    } cases[] = {
        { 9990, "{}", "Popup_ServerMaintenance(Clone)" },
        { 101, R"({"maintenance": true})", "Popup_AccountBan(Clone)" },
        { 9997, "{}", "Popup_AccountSessionExpired(Clone)" },
        { 200, R"({"maintenance": true})", "Popup_ServerMaintenance(Clone)" },
        { 200, R"({"isRequiredUpdate": true})", "Popup_VersionUpdate(Clone)" },
    };
    for (const auto& test : cases) {
        // The first block wins for a manager's whole life, so each case needs a new one. The
        // framework has already run SetUp once, hence the TearDown first; the last case is left to
        // the framework's own TearDown.
        TearDown();
        SetUp();
        Answer(test.code, test.data);
        Answer(9990, "{}"); // a later block is dropped: the first one wins
        EXPECT_EQ(Shown(), std::vector<std::string> { test.popup }) << test.code << " " << test.data;
        EXPECT_EQ(Engine::Time::TimeScale(), 0) << test.code;
        EXPECT_TRUE(manager->IsBlocking());
        EXPECT_TRUE(manager->IsBlocked()) << "the battle under it is left for good";
    }
}

// The game stops for good under a block: a banner of game time would stand frozen beside the popup, every notice
// after it queued behind, so the notices go with the block and none comes after it.
TEST_F(ServerStatusManagerTest, ABlockTakesTheNoticesAwayAndLetsNoneAfterIt)
{
    toastManager->Initialize();
    // Asks the registry afresh on each call, so the same lambda serves before and after the block.
    const auto shown = [] { return ActiveToastRegistry::HasActiveToast(); };
    toastChannel->RequestToastOpen(EToastType::Toast_Default, "toast_boss_wave", {});
    // A second notice is requested so that the block has more than the visible one to clear: if
    // this one survived, it could step in during the frames that Answer runs and fail the check
    // after it.
    toastChannel->RequestToastOpen(EToastType::Toast_Default, "toast_boss_clear", {});
    Tick();
    ASSERT_TRUE(shown());
    Answer(101, "{}");
    EXPECT_FALSE(shown());
    toastChannel->RequestToastOpen(EToastType::Toast_Negative, "toast_matching_failed", {});
    for (int i = 0; i < 5; ++i)
        Tick();
    EXPECT_FALSE(shown());
}

TEST_F(ServerStatusManagerTest, OrdinaryAnswersChangeNothing)
{
    Answer(200, R"({"maintenance": false, "isRequiredUpdate": false})");
    // Data that is an array has no named fields to read, and must pass as an answer without flags.
    Answer(200, "[1, 2]");
    // An error code alone is no block: 500 isn't among the codes that raise a popup.
    Answer(500, "{}");
    EXPECT_TRUE(Shown().empty());
    EXPECT_FALSE(manager->IsBlocking());
    EXPECT_EQ(Engine::Time::TimeScale(), 1);
}

TEST_F(ServerStatusManagerTest, TheBlockMessageComesFromTheAnswerOrStaysTheTemplates)
{
    Answer(9990, R"({"maintenance_code": "server_ban_message"})");
    // The search goes by type, not by node, so the test relies on the popup's message being the
    // LocalizedText it finds.
    ASSERT_TRUE(Engine::SceneManager::FindObjectOfType<LocalizedText>());
    EXPECT_EQ(Engine::SceneManager::FindObjectOfType<LocalizedText>()->GetKey(), "server_ban_message");

    // Starts over with a new manager, because the one above is already blocked and would drop the
    // second answer.
    TearDown();
    SetUp();
    Answer(9990, "{}");
    ASSERT_TRUE(Engine::SceneManager::FindObjectOfType<LocalizedText>());
    EXPECT_EQ(Engine::SceneManager::FindObjectOfType<LocalizedText>()->GetKey(), "server_maintenance");
}

TEST_F(ServerStatusManagerTest, AForcedUpdateHasNoLaterButton)
{
    Answer(200, R"({"isRequiredUpdate": true})");
    const auto later = Engine::SceneManager::FindNode("[ServerStatus Canvas]/Popup_VersionUpdate(Clone)");
    ASSERT_TRUE(later);
    // Stays false when the button is hidden and also when the popup has no such button; either way
    // the player can't put the update off.
    bool laterShown = false;
    for (const auto& node : later->GetComponentsInChildren<Engine::UI::Button>(true))
        if (node->GetNode().Name() == "laterButton")
            laterShown = node->GetNode().IsActiveInHierarchy();
    EXPECT_FALSE(laterShown);
}

/// The lobby's session check before a match, against scripted backend answers.
class SessionCheckTest : public ServerStatusManagerTest {
protected:
    // Starts the session check and drives it to its end, returning its verdict. A check that
    // doesn't finish within the rounds fails the test and counts as false.
    bool Check()
    {
        auto check = manager->CheckSessionAsync();
        // Nothing else advances the request here: each round gives the HTTP client up to 2 ms and
        // then runs a frame. 2000 rounds bound the waiting at roughly 4 seconds, so a stuck check
        // fails instead of hanging.
        for (int i = 0; i < 2000 && !check.IsDone(); ++i) {
            Engine::HttpClient::Shared().WaitForActivity(std::chrono::milliseconds(2));
            Tick();
        }
        EXPECT_TRUE(check.IsDone());
        // The result is read only once the check is done.
        return check.IsDone() && check.Result();
    }
};

TEST_F(SessionCheckTest, AValidSessionLetsTheMatchStartAndAnyOtherAnswerStopsIt)
{
    {
        // The block scopes the server, so it is gone before the next one is set up with its own
        // single answer.
        BackendClientTesting::ScriptedServer server(
            { Engine::Testing::HttpAnswer(200, "", R"({"code":200,"data":{"isRequiredUpdate":false}})") });
        EXPECT_TRUE(Check());
        EXPECT_TRUE(Shown().empty());
    }
    {
        // The failure is in the HTTP status here, with an empty body; in the next block HTTP
        // succeeds and the code inside the body blocks.
        BackendClientTesting::ScriptedServer server({ Engine::Testing::HttpAnswer(503, "", "") });
        EXPECT_FALSE(Check()) << "no answer from the backend: a toast, and the start stops";
        EXPECT_TRUE(Shown().empty());
    }
    {
        // Comes last because it blocks the manager, and the blocks above expect no popup.
        BackendClientTesting::ScriptedServer server(
            { Engine::Testing::HttpAnswer(200, "", R"({"code":9990,"hasError":true})") });
        EXPECT_FALSE(Check());
        EXPECT_EQ(Shown(), std::vector<std::string> { "Popup_ServerMaintenance(Clone)" });
    }
}

TEST_F(SessionCheckTest, AnOptionalUpdateHoldsTheTitleUntilLaterAndLeavesTimeRunning)
{
    // No update: the title goes on at once.
    {
        BackendClientTesting::ScriptedServer server({ Engine::Testing::HttpAnswer(
            200, "", R"({"code":200,"data":{"isRequiredUpdate":false,"existsOptionUpdate":false}})") });
        auto check = manager->CheckVersionAsync();
        for (int i = 0; i < 2000 && !check.IsDone(); ++i) {
            Engine::HttpClient::Shared().WaitForActivity(std::chrono::milliseconds(2));
            Tick();
        }
        EXPECT_TRUE(check.IsDone());
        EXPECT_TRUE(Shown().empty());
        EXPECT_FALSE(manager->IsReviewVersion());
    }

    // An optional update: its popup, with the later button, holds the title until the player taps it.
    BackendClientTesting::ScriptedServer server({ Engine::Testing::HttpAnswer(200, "",
        R"({"code":200,"data":{"isRequiredUpdate":false,"existsOptionUpdate":true,"isReviewVersion":true}})") });
    auto check = manager->CheckVersionAsync();
    // Waits for the popup and not for the check, which can't finish before the button is tapped.
    for (int i = 0; i < 2000 && Shown().empty(); ++i) {
        Engine::HttpClient::Shared().WaitForActivity(std::chrono::milliseconds(2));
        Tick();
    }
    ASSERT_EQ(Shown(), std::vector<std::string> { "Popup_VersionUpdate(Clone)" });
    // Further frames with the popup open show that the check is really held, and not just a frame
    // short of done.
    for (int i = 0; i < 5; ++i)
        Tick();
    EXPECT_FALSE(check.IsDone());
    EXPECT_TRUE(manager->IsReviewVersion());
    EXPECT_FALSE(manager->IsBlocking());
    EXPECT_FALSE(manager->IsBlocked()) << "an update offered stops nothing";
    EXPECT_EQ(Engine::Time::TimeScale(), 1);

    Engine::Ref<Engine::UI::Button> later;
    for (const auto& button :
        Engine::SceneManager::FindNode("[ServerStatus Canvas]/Popup_VersionUpdate(Clone)")
            ->GetComponentsInChildren<Engine::UI::Button>(true))
        if (button->GetNode().Name() == "laterButton")
            later = button;
    ASSERT_TRUE(later);
    ASSERT_TRUE(later->GetNode().IsActiveInHierarchy());
    // The tap is what releases the held check: the frames after it see the popup closed and the
    // check done.
    later->Click();
    for (int i = 0; i < 5; ++i)
        Tick();
    EXPECT_TRUE(check.IsDone());
    EXPECT_TRUE(Shown().empty());
    EXPECT_EQ(Engine::Time::TimeScale(), 1);

    // The optional popup blocked nothing: a block that comes later is still shown.
    Answer(9990, "{}");
    EXPECT_EQ(Shown(), std::vector<std::string> { "Popup_ServerMaintenance(Clone)" });
}

} // namespace
} // namespace Morvane::Template
