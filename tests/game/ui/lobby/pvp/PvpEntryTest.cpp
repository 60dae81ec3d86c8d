/*
 * Takes the three ways into a duel through scripted HTTP answers: the popup opener's rank fetch,
 * the gate's start check and the lobby button. In each of them code 6100 means maintenance and
 * ends in a toast, whose key the recorder keeps. A successful rank answer also reaches the season
 * service, which is found through the global locator. A test lists its answers in the order its
 * requests will use them.
 */
#include "engine/scene/SceneFixture.h"
#include "engine/scene/SceneManager.h"
#include "game/backend/BackendClientFixture.h"
#include "game/backend/api/CX.h"
#include "game/core/GameEventHub.h"
#include "game/core/ToastKeys.h"
#include "game/core/channels/PopupEventChannel.h"
#include "game/core/channels/ToastEventChannel.h"
#include "game/core/patterns/GlobalServiceLocator.h"
#include "game/services/pvp/PvPSeasonProvider.h"
#include "game/ui/lobby/pvp/PvpMaintenanceGate.h"
#include "game/ui/lobby/pvp/PvpPopupOpener.h"
#include "game/ui/toolkit/button/CustomButton.h"
#include "game/ui/toolkit/button/UI_PvpPreloadOpener.h"
#include "game/ui/toolkit/toast/ToastBase.h"

namespace Morvane::Template {
namespace {

using namespace BackendClientTesting;
using Engine::Testing::HttpAnswer;

/// The way into a duel against a scripted backend: the rank fetch, the maintenance answer and the start check.
class PvpEntryTest : public BackendClientTest {
protected:
    void SetUp() override
    {
        BackendClientTest::SetUp();
        hub = Testing::AddGameEventHub();
        // Subscribed before a test sends its first request, so that no notice is missed.
        hub->GetEvent<ToastEventChannel>()->OnToastOpen.Subscribe(toasts.Get(), &Testing::ToastKeys::Opened);
        seasons = Engine::New<PvPSeasonProvider>(); // after the hub, whose clock it takes
        GlobalServiceLocator::Instance().Register<IPvPSeasonService>(seasons.Get());
    }
    void TearDown() override
    {
        // The locator is emptied while the season provider it was given still exists; the provider
        // is a member and goes only after the teardown.
        GlobalServiceLocator::Instance().Clear();
        // The button test leaves its node in the active scene, so the scenes are unloaded before
        // the backend fixture is taken down.
        Engine::Testing::UnloadScenes();
        BackendClientTest::TearDown();
    }

    Engine::Ref<EventHub> hub;
    Engine::Owned<Testing::ToastKeys> toasts = Engine::New<Testing::ToastKeys>();
    Engine::Owned<PvPSeasonProvider> seasons;
    Engine::Owned<PvpPopupOpener> opener = Engine::New<PvpPopupOpener>();
};

TEST_F(PvpEntryTest, AMaintenanceAnswerKeepsThePopupShutUntilARankComesThrough)
{
    // Both answers have HTTP status 200; it is the code in the body, first 6100 and then 200, that
    // decides the outcome.
    ScriptedServer server({ HttpAnswer(200, "", R"({"code":6100,"hasError":true})"),
        HttpAnswer(200, "", R"({"code":200,"data":{"season":5,"seasonEndTime":"2026-03-09T00:00:00Z","myRanking":{"ranking":12,"total_score":340}}})") });
    EXPECT_FALSE(Run(opener->FetchRankAsync(5, {})));
    EXPECT_TRUE(opener->IsMaintenance());
    // While the maintenance flag from the failed fetch stands, opening shows the notice.
    opener->Open(hub->GetEvent<PopupEventChannel>(), std::nullopt, false);
    EXPECT_EQ(toasts->keys, (std::vector<std::string> { "popup_maintenance_desc" }));

    // A good answer clears the flag. This call passes 0, while the season in the answer is 5, and
    // 5 is what the service reports afterwards.
    const auto rank = Run(opener->FetchRankAsync(0, {}));
    ASSERT_TRUE(rank);
    EXPECT_FALSE(opener->IsMaintenance());
    EXPECT_EQ(rank->myRanking->total_score, 340);
    EXPECT_EQ(seasons->Season(), 5) << "the season service heard of it";
    // The end asked for on 4 March is the answer's seasonEndTime, 9 March.
    EXPECT_EQ(seasons->GetSeasonEndUtc(Engine::DateTime::FromParts(2026, 3, 4)), Engine::DateTime::FromParts(2026, 3, 9));
}

TEST_F(PvpEntryTest, OnlyTheMaintenanceCodeStopsAStart)
{
    // Both answers set hasError, so that flag alone can't stop a start: code 500 lets it through
    // without a toast, and 6100 refuses it with one.
    ScriptedServer server({ HttpAnswer(200, "", R"({"code":500,"hasError":true})"),
        HttpAnswer(200, "", R"({"code":6100,"hasError":true})") });
    EXPECT_TRUE(Run(PvpMaintenanceGate::TryStartGameAsync({}))) << "another failure lets the start go on";
    EXPECT_TRUE(toasts->keys.empty());
    EXPECT_FALSE(Run(PvpMaintenanceGate::TryStartGameAsync({})));
    EXPECT_EQ(toasts->keys, (std::vector<std::string> { "popup_maintenance_desc" }));
}

// The Duel button's opener stands beside its button: a double tap asks for the rank once, and the maintenance answer
// shows its notice in place of the popup.
TEST_F(PvpEntryTest, TheDuelButtonsOpenerFetchesTheRankOnceForADoubleTapAndShowsTheMaintenanceNotice)
{
    ScriptedServer server({ HttpAnswer(200, "", R"({"code":6100,"hasError":true})") });
    const auto node = Engine::SceneManager::ActiveScene().CreateRoot("pvpButton");
    const auto button = node->AddComponent<CustomButton>();
    node->AddComponent<UI_PvpPreloadOpener>();
    // Nothing runs between the two clicks, so the second comes while the first one's request is
    // still pending.
    button->Click();
    button->Click();
    RunUntil([&] { return !toasts->keys.empty(); });
    EXPECT_EQ(server.Requests().size(), 1u);
    EXPECT_EQ(toasts->keys, (std::vector<std::string> { "popup_maintenance_desc" }));

    button->Click();
    // The recorder keeps the first notice, so the wait is for a second entry and not just for a
    // list that isn't empty.
    RunUntil([&] { return toasts->keys.size() > 1; });
    EXPECT_EQ(server.Requests().size(), 2u) << "the next tap asks again";
}

} // namespace
} // namespace Morvane::Template
