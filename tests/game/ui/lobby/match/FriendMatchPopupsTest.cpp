/*
 * Plays both sides of a friend match through their popups: the guest who types a code and the host
 * who waits in a room. A popup is asked for on the popup channel and handed back through a
 * callback; then the matching service's outcomes are raised by hand, or come from a relay on
 * loopback, and the popup's nodes and the recorded toasts and starts are compared. The relay's
 * address and password and the match sessions are static, so they are cleared after each test.
 */
#include "engine/ui/Graphic.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextInput.h"
#include "game/backend/CavrixConfig.h"
#include "game/battle/bots/BotMatchSession.h"
#include "game/core/channels/NetworkLifecycleEventChannel.h"
#include "game/matchmaking/PhotonMatchSession.h"
#include "game/matchmaking/PhotonMatchingService.h"
#include "game/player/models/UserInGameModel.h"
#include "game/ui/lobby/match/UI_PhotonCreateRoomPopupController.h"
#include "game/ui/lobby/match/UI_PhotonFriendMatchPopupController.h"
#include "game/ui/lobby/match/UI_PhotonNetworkWaitingPopupController.h"
#include "game/ui/toolkit/EPopupType.h"
#include "game/ui/toolkit/EToastType.h"
#include "game/ui/toolkit/PlayerDataFixture.h"
#include "game/ui/toolkit/button/CustomButton.h"
#include "server/relay/RelayServer.h"

#include <chrono>
#include <gtest/gtest.h>
#include <memory>
#include <thread>

namespace Morvane::Template::Testing {
namespace {

constexpr int Energy = 90001;

// Serves two ends: Opened is the callback that hands Open its popup, while the other methods
// record requests, toasts and starts for comparison.
class FriendRequests final : public Engine::Object {
public:
    void Opened(Engine::Ref<PopupBase> popup) { this->popup = popup; }
    void Popup(const EPopupType& type, const Callback<void(Engine::Ref<PopupBase>)>&) { opens.push_back(type); }
    void Toast(const EToastType&, const std::string& key, const Callback<void(Engine::Ref<ToastBase>)>&)
    {
        toasts.push_back(key);
    }
    void GameStart() { ++starts; }
    Engine::Ref<PopupBase> popup;
    std::vector<EPopupType> opens;
    std::vector<std::string> toasts;
    // A count and not a flag, so that a game started twice is noticed.
    int starts = 0;
};

/// The friend popups over the real popup manager, player models and a matching service: most tests raise its
/// outcomes, and those whose room is really made give it a relay on loopback.
class FriendMatchPopupsTest : public PlayerDataFixture {
protected:
    void SetUp() override
    {
        PlayerDataFixture::SetUp();
        service = Engine::SceneManager::ActiveScene().CreateRoot("matching")->AddComponent<PhotonMatchingService>();
        requests = Engine::New<FriendRequests>();
        popupChannel->OnPopupOpen.Subscribe(requests.Get(), &FriendRequests::Popup);
        toastChannel->OnToastOpen.Subscribe(requests.Get(), &FriendRequests::Toast);
        // The guest's popup shows this choice, as the key "difficulty_title_hard".
        data->UserInGameModel()->SetDifficulty(EDifficultyLevel::Hard);
    }
    void TearDown() override
    {
        // Left set, these would send the next test's service to a relay that is gone.
        CavrixConfig::RelayEndpoint.clear();
        CavrixConfig::Password.clear();
        PhotonMatchSession::Clear();
        BotMatchSession::Clear();
        PlayerDataFixture::TearDown();
    }
    /// A relay on loopback that the matching service reaches, for the tests whose room is really made.
    void StartRelay()
    {
        Relay::RelayServerSettings settings;
        settings.Password = "friend popups";
        relay = std::make_unique<Relay::RelayServer>(settings);
        relay->Start();
        // The port is read after the start: the settings name none, so it is the running relay
        // that knows it.
        CavrixConfig::RelayEndpoint = "127.0.0.1:" + std::to_string(relay->Port());
        // The service has to present the same password that the relay was given.
        CavrixConfig::Password = settings.Password;
    }
    // Asks for a popup and ticks up to 100 frames until the callback brings it. One that does not
    // come, or is not a T, fails the expectation and gives an empty reference, which the caller
    // must check before use.
    template <typename T> Engine::Ref<T> Open(EPopupType type)
    {
        // Cleared first, or the loop below would end at once on the popup of an earlier call.
        requests->popup = {};
        popupChannel->RequestPopupOpen(
            type, Callback<void(Engine::Ref<PopupBase>)>(requests.Get(), &FriendRequests::Opened));
        for (int i = 0; i < 100 && !requests->popup; ++i)
            Tick();
        auto* typed = dynamic_cast<T*>(requests->popup.TryGet());
        EXPECT_NE(typed, nullptr);
        return Engine::Ref<T>(typed);
    }
    // The false leaves out inactive nodes, so an empty result means hidden as well as absent; the
    // tests rely on this to tell which state a popup shows. The search covers the whole canvas,
    // not one popup.
    Engine::Ref<Engine::Node> Named(const std::string& name) const
    {
        return canvas->GetNode().FindInChildren([&](const Engine::Node& node) { return node.Name() == name; }, false);
    }
    // Needs the guest's popup to be open, since the input is looked up on the canvas and used
    // without a check.
    void Type(const std::string& code)
    {
        Named("inviteCodeInput")->GetComponent<Engine::UI::TextInput>()->SetText(code);
    }

    // Destroyed with the fixture, after TearDown has run, so the relay is still there while the
    // scene is taken down.
    std::unique_ptr<Relay::RelayServer> relay;
    Engine::Ref<PhotonMatchingService> service;
    Engine::Owned<FriendRequests> requests;
};

TEST_F(FriendMatchPopupsTest, AGuestNeedsACodeAndTheEnergyBeforeAnyJoinStarts)
{
    Give(Energy, 30);
    auto popup = Open<UI_PhotonFriendMatchPopupController>(EPopupType::Popup_PhotonFriendMatch);
    ASSERT_TRUE(popup);
    EXPECT_EQ(popup->EntryCost(), 5);
    EXPECT_EQ(Named("difficultyText")->GetComponent<Engine::UI::Label>()->Text(), "difficulty_title_hard");
    // Spaces alone count as no code. The energy is ample here, so the toast can only be about the
    // code.
    Type("   ");
    popup->HandleJoinRoomClick();
    EXPECT_EQ(requests->toasts, (std::vector<std::string> { "toast_empty_invite_code" }));
    // One short of the entry cost of 5, now with a usable code: joining and creating are both
    // refused, which makes two toasts.
    Give(Energy, 4);
    Type(" 1234 ");
    popup->HandleJoinRoomClick();
    popup->HandleCreateRoomClick();
    EXPECT_EQ(requests->toasts,
        (std::vector<std::string> { "toast_empty_invite_code", "toast_not_enough_energy", "toast_not_enough_energy" }));
    EXPECT_FALSE(popup->IsJoining());
    EXPECT_FALSE(service->IsMatching());
}

TEST_F(FriendMatchPopupsTest, AFailedJoinSaysWhyClosesTheWaitAndACompletingMatchLocksTheCloseButton)
{
    Give(Energy, 30);
    auto popup = Open<UI_PhotonFriendMatchPopupController>(EPopupType::Popup_PhotonFriendMatch);
    Type("1234");
    popup->HandleJoinRoomClick();
    EXPECT_TRUE(popup->IsJoining());
    // The last request is the one that counts, whatever the opening of the popup itself recorded
    // before it.
    EXPECT_EQ(requests->opens.back(), EPopupType::Popup_PhotonNetworkWaiting);
    service->OnFriendRoomJoinFailed().Raise("difficulty_mismatch");
    EXPECT_FALSE(popup->IsJoining());
    // Once the join ended, later outcomes are not this popup's.
    service->OnFriendRoomJoinFailed().Raise("not_found");
    EXPECT_EQ(requests->toasts, (std::vector<std::string> { "toast_friend_match_difficulty_mismatch" }));

    // The code typed before is still in the input, so a second attempt needs no new one.
    popup->HandleJoinRoomClick();
    // From here the match is being completed and the guest may not leave; the lost connection
    // below gives the button back.
    service->OnMatchCompleteStarted().Raise();
    // Calling front() on an empty list would be undefined, so the test stops here if there is no
    // close button.
    ASSERT_FALSE(popup->CloseButtons().empty());
    EXPECT_FALSE(popup->CloseButtons().front()->IsInteractable());
    service->OnFriendMatchConnectionLost().Raise("handshake_timeout");
    EXPECT_TRUE(popup->CloseButtons().front()->IsInteractable());
    EXPECT_EQ(requests->toasts.back(), "toast_matching_failed");
}

TEST_F(FriendMatchPopupsTest, TheHostsRoomShowsItsCodeAndStartsTheGameOnceAfterTheDelay)
{
    auto popup = Open<UI_PhotonCreateRoomPopupController>(EPopupType::Popup_PhotonCreateRoom);
    ASSERT_TRUE(popup);
    // The start is announced by the popup and not by the service, so it needs its own
    // subscription.
    popup->OnGameStartReady.Subscribe(requests.Get(), &FriendRequests::GameStart);
    EXPECT_TRUE(Named("makingTextObject"));
    EXPECT_FALSE(Named("roomCodeText"));
    // The leading zero has to survive: the code is text, not a number.
    service->OnFriendRoomCreated().Raise("0420");
    EXPECT_EQ(popup->RoomCode(), "0420");
    EXPECT_EQ(Named("roomCodeText")->GetComponent<Engine::UI::Label>()->Text(), "0420");
    EXPECT_FALSE(Named("makingTextObject"));
    // While the room is being recovered its code is withdrawn and the popup goes back to the
    // making text, until a code comes again.
    service->OnFriendRoomRecovering().Raise();
    EXPECT_TRUE(popup->RoomCode().empty());
    EXPECT_TRUE(Named("makingTextObject"));
    service->OnFriendRoomCreated().Raise("0420");

    // Success is raised twice, yet the count below must stay at one start.
    service->OnMatchingSuccess().Raise();
    service->OnMatchingSuccess().Raise();
    EXPECT_TRUE(Named("joinedStateObject"));
    EXPECT_FALSE(Named("waitingStateObject"));
    // The start falls after frame 60 and no later than frame 100; the 120 frames that follow show
    // that it does not come again.
    Ticks(60);
    EXPECT_EQ(requests->starts, 0);
    Ticks(40);
    EXPECT_EQ(requests->starts, 1);
    Ticks(120);
    EXPECT_EQ(requests->starts, 1);
}

/// When the friend arrives the connecting popup opens over the host's waiting room for the start's delay: it stays
/// clear of the line that says so, and dims it no more than lightly, so that the host reads both.
TEST_F(FriendMatchPopupsTest, TheHostReadsThatTheFriendIsHereBesideTheConnectingPopup)
{
    auto popup = Open<UI_PhotonCreateRoomPopupController>(EPopupType::Popup_PhotonCreateRoom);
    ASSERT_TRUE(popup);
    service->OnFriendRoomCreated().Raise("0420");
    service->OnMatchingSuccess().Raise();
    Engine::Ref<Engine::Node> waiting;
    for (int i = 0; i < 100 && !waiting; ++i) {
        Tick();
        // The name of the label alone does not tell whose it is, so the search climbs from it
        // until it meets the node that carries the waiting controller, or runs out of parents.
        for (auto node = Named("messageText"); node && !waiting; node = node->Parent())
            if (node->GetComponent<UI_PhotonNetworkWaitingPopupController>())
                waiting = node;
    }
    ASSERT_TRUE(waiting);
    // One more frame before the boxes are measured, as the popup has only just been found.
    Tick();
    const auto joined = Named("joinedStateObject");
    ASSERT_TRUE(joined);
    // Searches inside the connecting popup, so that a node of the same name elsewhere on the
    // canvas is not taken for its own.
    const auto part = [&](const char* name) {
        return waiting->FindInChildren([name](const Engine::Node& node) { return node.Name() == name; }, false);
    };
    const auto frame = part("frame");
    ASSERT_TRUE(frame);
    const Engine::Rect line = joined->GetComponent<Engine::UI::RectTransform>()->ScreenRect();
    const Engine::Rect cover = frame->GetComponent<Engine::UI::RectTransform>()->ScreenRect();
    EXPECT_TRUE(Engine::Intersect(line, cover).IsEmpty())
        << "the line spans " << line.Bottom() << " to " << line.Top() << ", the connecting popup " << cover.Bottom()
        << " to " << cover.Top();
    const Engine::Rect screen = canvas->GetNode().GetComponent<Engine::UI::RectTransform>()->ScreenRect();
    // Moving the popup off the bottom edge would also keep it clear of the line, so that way out
    // is closed here.
    EXPECT_GE(cover.Bottom(), screen.Bottom()) << "the connecting popup stays on the screen";
    // At an alpha of 0.3 about 70 percent of what lies behind still comes through.
    EXPECT_LE(part("dimmer")->GetComponent<Engine::UI::InputBlocker>()->GetColor().a, 0.3f);
}

TEST_F(FriendMatchPopupsTest, ARoomMadeBeforeTheWaitingRoomOpenedShowsItsCode)
{
    // The relay answers within the frames the popup takes to open: its code was told before anyone listened.
    StartRelay();
    service->CreateFriendRoom();
    // The relay answers in real time and not by frames, so each turn also sleeps: 600 turns of 2
    // ms allow at least 1.2 seconds.
    for (int i = 0; i < 600 && !service->IsWaitingForPlayers(); ++i) {
        Tick();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    ASSERT_TRUE(service->IsWaitingForPlayers());
    auto popup = Open<UI_PhotonCreateRoomPopupController>(EPopupType::Popup_PhotonCreateRoom);
    ASSERT_TRUE(popup);
    EXPECT_FALSE(service->FriendRoomCode().empty());
    // The popup missed the event, so the code has to come from what the service still holds.
    EXPECT_EQ(popup->RoomCode(), service->FriendRoomCode());
    EXPECT_FALSE(Named("makingTextObject"));
    ASSERT_TRUE(Named("roomCodeText"));
    EXPECT_EQ(Named("roomCodeText")->GetComponent<Engine::UI::Label>()->Text(), service->FriendRoomCode());
    // The room is real, so it is given up and the service gets some frames to leave it before the
    // fixture is taken down.
    service->CancelMatching();
    for (int i = 0; i < 20; ++i)
        Tick();
}

TEST_F(FriendMatchPopupsTest, ARoomThatCannotBeMadeClosesTheWaitingRoomAndSaysSo)
{
    // The network goes, or the relay refuses the room, before any code came: the room is not left opening for ever.
    auto popup = Open<UI_PhotonCreateRoomPopupController>(EPopupType::Popup_PhotonCreateRoom);
    ASSERT_TRUE(popup);
    EXPECT_TRUE(Named("makingTextObject"));
    // The reason is not shown to the player: the toast is the general one for a failed match.
    service->OnMatchingFailed().Raise("the device is offline");
    // Leaves the popup time to close before it is checked.
    Ticks(30);
    EXPECT_FALSE(popup->IsActiveAndEnabled());
    EXPECT_EQ(requests->toasts, (std::vector<std::string> { "toast_matching_failed" }));
}

TEST_F(FriendMatchPopupsTest, ARoomThatFailedBeforeTheWaitingRoomOpenedClosesItAndSaysSo)
{
    // No relay answers where the room is asked for: the room fails within the frames the popup takes to open, and
    // its failure was told before anyone listened.
    CavrixConfig::RelayEndpoint = "127.0.0.1:1";
    service->CreateFriendRoom();
    // Runs for as long as the service is matching, so it ends early once the attempt has failed.
    for (int i = 0; i < 600 && service->IsMatching(); ++i) {
        Tick();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    CavrixConfig::RelayEndpoint.clear();
    ASSERT_FALSE(service->IsMatching());
    // No event will reach this popup any more; it has to find the earlier failure when it opens.
    auto popup = Open<UI_PhotonCreateRoomPopupController>(EPopupType::Popup_PhotonCreateRoom);
    ASSERT_TRUE(popup);
    Ticks(30);
    EXPECT_FALSE(popup->IsActiveAndEnabled()) << "left on \"Opening the room…\"";
    EXPECT_EQ(requests->toasts, (std::vector<std::string> { "toast_matching_failed" }));
}

TEST_F(FriendMatchPopupsTest, AWaitingRoomIsGivenUpAsSoonAsTheDeviceGoesOffline)
{
    StartRelay();
    // Opened before the room is asked for, so here the code arrives by the event, and the popup
    // must wait while there is neither a code nor a failure.
    auto popup = Open<UI_PhotonCreateRoomPopupController>(EPopupType::Popup_PhotonCreateRoom);
    ASSERT_TRUE(popup);
    service->CreateFriendRoom();
    for (int i = 0; i < 600 && popup->RoomCode().empty(); ++i) {
        Tick();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    ASSERT_FALSE(popup->RoomCode().empty());

    // The lobby's reachability watch tells it within its poll; the room's connection would take far longer to drop.
    const auto lifecycle = EventHub::Instance()->GetEvent<NetworkLifecycleEventChannel>();
    ASSERT_TRUE(lifecycle);
    // The relay is still running at this point, so the signal alone has to close the popup and end
    // the matching.
    lifecycle->InternetReachabilityLost();
    Ticks(30);
    EXPECT_FALSE(popup->IsActiveAndEnabled());
    EXPECT_FALSE(service->IsMatching()) << "the room is abandoned with the waiting room";
    EXPECT_EQ(requests->toasts, (std::vector<std::string> { "toast_matching_failed" }));
    // Some more frames for the service to let go of the real room before the fixture is taken
    // down.
    for (int i = 0; i < 20; ++i)
        Tick();
}

TEST_F(FriendMatchPopupsTest, ALostConnectionDuringTheStartDelayCancelsTheStart)
{
    auto popup = Open<UI_PhotonCreateRoomPopupController>(EPopupType::Popup_PhotonCreateRoom);
    popup->OnGameStartReady.Subscribe(requests.Get(), &FriendRequests::GameStart);
    service->OnMatchingSuccess().Raise();
    // Well inside the delay, which lasts more than 60 frames in the test of the start.
    Ticks(30);
    service->OnFriendMatchConnectionLost().Raise("handshake_timeout");
    // Makes 150 frames since the success, past the 100 by which an uncancelled start would have
    // come.
    Ticks(120);
    EXPECT_EQ(requests->starts, 0);
    EXPECT_EQ(requests->toasts, (std::vector<std::string> { "toast_matching_failed" }));
    EXPECT_FALSE(popup->IsActiveAndEnabled());
}

} // namespace
} // namespace Morvane::Template::Testing
