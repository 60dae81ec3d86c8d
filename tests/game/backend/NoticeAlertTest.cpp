/*
 * Plays the lobby's notice alerts through the real popup: a scripted backend returns two alerts,
 * the service opens them one by one, and the tests read the title on screen. Control alternates
 * between the service's pending task and the test, which runs frames until a popup appears and
 * closes it through popupChannel. A finished run marks the service as completed and a failed fetch
 * does not, which decides whether the next lobby entry asks the backend again.
 */
#include "engine/device/DataFolder.h"
#include "engine/device/HttpClient.h"
#include "engine/device/TemporaryFolder.h"
#include "engine/ui/Label.h"
#include "game/backend/BackendClientFixture.h"
#include "game/backend/CavrixTransport.h"
#include "game/backend/account/NoticeAlertService.h"
#include "game/backend/account/NoticeTodayHideStorage.h"
#include "game/core/util/PreferenceUtil.h"
#include "game/player/UserDataSetup.h"
#include "game/ui/account/notice/UI_NoticeDetailPopupController.h"
#include "game/ui/account/notice/UI_NoticeTodayHideToggle.h"
#include "game/ui/toolkit/ToolkitFixture.h"

namespace Morvane::Template {
namespace {

using Strings = std::vector<std::string>;

std::string AlertAnswer()
{
    // The later alert comes first in the list, so showing "First" first proves the sort by start
    // date. Only that alert allows hiding for the day.
    return Engine::Testing::HttpAnswer(200, "",
        R"({"code":200,"data":{"alerts":[)"
        R"({"_id":"b","title":"Second","content":"later","start_date":"2026-03-02T10:00:00Z"},)"
        R"({"_id":"a","title":"First","content":"sooner","start_date":"2026-03-01T10:00:00Z",)"
        R"("allow_dont_show_today":true}]}})");
}

/// The alert service over the shipped notice popup and a scripted backend, for a new player whose tutorial the
/// developer switch skips.
class NoticeAlertTest : public Testing::ToolkitFixture, protected Testing::UserDataSetup {
protected:
    void SetUp() override
    {
        ToolkitFixture::SetUp();
        Finish(StartNewPlayer(folder / "device", data));
        Util::PreferenceUtil::SaveInt("Cheat_TutorialSkip", 1);
        service = Engine::New<NoticeAlertService>(data);
    }
    void TearDown() override
    {
        CavrixTransport::ClearSession();
        ToolkitFixture::TearDown();
        dataFolder.reset();
    }
    /// Runs frames until `done` or 30 s of game time.
    static void RunUntil(const std::function<bool()>& done)
    {
        // 1,800 frames are 30 s at 60 frames a second. Running out of time raises no error, so
        // callers have to check the outcome themselves.
        for (int frame = 0; frame < 1800 && !done(); ++frame) {
            Engine::HttpClient::Shared().WaitForActivity(std::chrono::milliseconds(1));
            Tick();
        }
    }
    /// The title of the notice popup on screen; empty when none is open.
    static std::string ShownTitle()
    {
        const auto popup = Engine::SceneManager::FindObjectOfType<UI_NoticeDetailPopupController>();
        if (!popup)
            return {};
        return popup->GetNode()
            .FindInChildren([](const Engine::Node& node) { return node.Name() == "titleText"; })
            ->GetComponent<Engine::UI::Label>()
            ->Text();
    }
    // Clicks the toggle as a player would; a notice popup must be open when this is called.
    static void CheckHideToday()
    {
        const auto popup = Engine::SceneManager::FindObjectOfType<UI_NoticeDetailPopupController>();
        popup->GetNode().GetComponentInChildren<UI_NoticeTodayHideToggle>()->HandleClick();
    }

    Engine::Testing::TemporaryFolder folder;
    Engine::Ref<UserDataManager> data;
    Engine::Owned<NoticeAlertService> service;
};

TEST_F(NoticeAlertTest, AlertsShowOldestFirstOneAfterAnotherAndOnlyOncePerRun)
{
    BackendClientTesting::ScriptedServer server({ AlertAnswer() });
    GlobalServiceLocator::Instance().Register<INoticeAlertService>(service.Get());
    auto showing = service->ShowOnFirstLobbyAsync({});
    RunUntil([] { return !ShownTitle().empty(); }); // the lobby never reports its load: 12 s at most
    EXPECT_EQ(ShownTitle(), "First");
    // Has to come before the close request, while the first notice's popup and its toggle are
    // still there.
    CheckHideToday();
    popupChannel->RequestPopupClose(EPopupType::Popup_NoticeDetail);
    // Waits for the second title itself, since "not empty" could already be met by the first popup
    // while it closes.
    RunUntil([] { return ShownTitle() == "Second"; });
    EXPECT_EQ(ShownTitle(), "Second");
    popupChannel->RequestPopupClose(EPopupType::Popup_NoticeDetail);
    RunUntil([&] { return showing.IsDone(); });
    ASSERT_TRUE(showing.IsDone());
    EXPECT_TRUE(service->IsCompleted());

    NoticeInfo first;
    // The key is the alert's _id from the answer: "a" was hidden with the toggle, "b" was just
    // closed.
    first.Key = "a";
    EXPECT_TRUE(NoticeTodayHideStorage::IsHiddenToday(first));
    NoticeInfo second;
    second.Key = "b";
    EXPECT_FALSE(NoticeTodayHideStorage::IsHiddenToday(second));

    auto again = service->ShowOnFirstLobbyAsync({});
    // Done without running a frame, and the request count below stays at 1: a completed service
    // neither fetches nor shows again.
    EXPECT_TRUE(again.IsDone());
    EXPECT_EQ(server.Requests().size(), 1u);
}

TEST_F(NoticeAlertTest, AFailedFetchShowsNothingAndTheNextEntryTriesAgain)
{
    {
        // The block ends this server before the next one starts, so the second attempt meets only
        // the good answer.
        BackendClientTesting::ScriptedServer failing({ Engine::Testing::HttpAnswer(500, "", "") });
        auto showing = service->ShowOnFirstLobbyAsync({});
        RunUntil([&] { return showing.IsDone(); });
        EXPECT_TRUE(showing.IsDone());
        EXPECT_FALSE(service->IsCompleted());
    }
    BackendClientTesting::ScriptedServer server({ AlertAnswer() });
    // The same service is used again: the failed run left it uncompleted, so it fetches once more
    // and shows the oldest alert.
    auto showing = service->ShowOnFirstLobbyAsync({});
    RunUntil([] { return !ShownTitle().empty(); });
    EXPECT_EQ(ShownTitle(), "First");
}

} // namespace
} // namespace Morvane::Template
