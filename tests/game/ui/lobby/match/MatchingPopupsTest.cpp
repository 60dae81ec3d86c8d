/*
 * Opens the matching popup and the network waiting popup through the popup channel and checks what
 * the player sees as time passes. Each test asks for a popup, ticks until the opener's callback
 * has stored it, then advances frames and reads labels, buttons and recorded events. The match
 * sessions are static state: a test sets them up before it opens a popup, and the teardown clears
 * them for the next test.
 */
#include "engine/ui/Label.h"
#include "game/battle/bots/BotMatchSession.h"
#include "game/battle/rules/match/PvpMatchSession.h"
#include "game/core/localize/LocalizedText.h"
#include "game/matchmaking/PhotonMatchSession.h"
#include "game/ui/lobby/match/UI_MatchingPopupController.h"
#include "game/ui/lobby/match/UI_PhotonNetworkWaitingPopupController.h"
#include "game/ui/toolkit/EPopupType.h"
#include "game/ui/toolkit/EToastType.h"
#include "game/ui/toolkit/ToolkitFixture.h"
#include "game/ui/toolkit/button/CustomButton.h"

#include <gtest/gtest.h>

namespace Morvane::Template::Testing {
namespace {

// Receives the callbacks of the popup and toast channels. Cancelled and Closed write to the same
// log, so one comparison checks both how often and in which order they came.
class Opener final : public Engine::Object {
public:
    void Opened(Engine::Ref<PopupBase> popup) { this->popup = popup; }
    void Cancelled() { log.push_back("cancelled"); }
    void Closed() { log.push_back("closed"); }
    void Toast(const EToastType&, const std::string& key, const Callback<void(Engine::Ref<ToastBase>)>&)
    {
        toasts.push_back(key);
    }
    Engine::Ref<PopupBase> popup;
    std::vector<std::string> log;
    std::vector<std::string> toasts;
};

class MatchingPopupsTest : public ToolkitFixture {
protected:
    void SetUp() override
    {
        ToolkitFixture::SetUp();
        opener = Engine::New<Opener>();
        toastChannel->OnToastOpen.Subscribe(opener.Get(), &Opener::Toast);
    }
    void TearDown() override
    {
        // The sessions are static and outlive the fixture; one left active would change the texts
        // or the time-out in a later test.
        PhotonMatchSession::Clear();
        BotMatchSession::Clear();
        PvpMatchSession::Clear();
        ToolkitFixture::TearDown();
    }
    // Ticks up to 100 times until the callback delivers the popup. The opener's popup must be
    // empty beforehand, or the loop ends at once and the previous popup is returned. A popup of
    // another type fails the expectation and gives an empty reference, which callers assert on.
    template <typename T> Engine::Ref<T> Open(EPopupType type)
    {
        popupChannel->RequestPopupOpen(type, Callback<void(Engine::Ref<PopupBase>)>(opener.Get(), &Opener::Opened));
        for (int i = 0; i < 100 && !opener->popup; ++i)
            Tick();
        auto* typed = dynamic_cast<T*>(opener->popup.TryGet());
        EXPECT_NE(typed, nullptr);
        return Engine::Ref<T>(typed);
    }
    Engine::Ref<Engine::Node> Named(const std::string& name) const
    {
        return canvas->GetNode().FindInChildren([&](const Engine::Node& node) { return node.Name() == name; }, false);
    }
    std::string TimerText() const { return Named("timerText")->GetComponent<Engine::UI::Label>()->Text(); }
    Engine::Ref<CustomButton> CancelButton() const { return Named("cancelButton")->GetComponent<CustomButton>(); }

    Engine::Owned<Opener> opener;
};

TEST_F(MatchingPopupsTest, TheMatchingPopupCountsTheWaitInMinutesAndSecondsUntilItCanNoLongerBeCancelled)
{
    auto popup = Open<UI_MatchingPopupController>(EPopupType::Popup_PhotonMatching);
    ASSERT_TRUE(popup);
    EXPECT_EQ(TimerText(), "00:00");
    // 61 * 60 + 30 is 3690 ticks, or 61.5 seconds at 60 ticks a second. The spare half second
    // keeps the reading of 01:01 away from the moment the text changes.
    Ticks(61 * 60 + 30);
    EXPECT_EQ(TimerText(), "01:01");
    EXPECT_TRUE(CancelButton()->IsInteractable());
    popup->DisableCancelButton();
    // Two more seconds would bring a running timer to 01:03, so an unchanged 01:01 shows that it
    // stopped along with the button.
    Ticks(120);
    EXPECT_EQ(TimerText(), "01:01");
    EXPECT_FALSE(CancelButton()->IsInteractable());

    // Opening it again starts over, cancellable.
    popup->Close();
    Ticks(60);
    // Without this reset, Open would find the old reference and return before the new request was
    // answered.
    opener->popup = {};
    popup = Open<UI_MatchingPopupController>(EPopupType::Popup_PhotonMatching);
    EXPECT_EQ(TimerText(), "00:00");
    EXPECT_TRUE(CancelButton()->IsInteractable());
}

TEST_F(MatchingPopupsTest, ADuelLooksForOpponentsAndCoopForAPartnerEachTimeThePooledPopupOpens)
{
    // The title is compared as label text, with its leading @, while the message is compared by
    // the bare key its LocalizedText holds.
    const auto shown = [&] {
        return std::pair { Named("title")->GetComponent<Engine::UI::Label>()->Text(),
            Named("messageText")->GetComponent<LocalizedText>()->GetKey() };
    };
    // The session is set before the popup opens, and cleared before it opens again, because the
    // texts are chosen at opening.
    PvpMatchSession::SetActive(1);
    auto popup = Open<UI_MatchingPopupController>(EPopupType::Popup_PhotonMatching);
    ASSERT_TRUE(popup);
    using Shown = std::pair<std::string, std::string>;
    EXPECT_EQ(shown(), Shown("@popup_pvp_matching_title", "popup_pvp_matching_desc"));

    popup->Close();
    Ticks(60);
    opener->popup = {};
    PvpMatchSession::Clear();
    popup = Open<UI_MatchingPopupController>(EPopupType::Popup_PhotonMatching);
    EXPECT_EQ(shown(), Shown("@popup_photon_matching_title", "popup_photon_matching_desc"));
}

TEST_F(MatchingPopupsTest, CancelTellsTheOpenerOnceAndBeforeThePopupCloses)
{
    auto popup = Open<UI_MatchingPopupController>(EPopupType::Popup_PhotonMatching);
    ASSERT_TRUE(popup);
    popup->OnMatchingCancelled.Subscribe(opener.Get(), &Opener::Cancelled);
    popup->OnClosePopup.Subscribe(opener.Get(), &Opener::Closed);
    Ticks(30);
    CancelButton()->OnClick.Raise();
    Ticks(30);
    EXPECT_EQ(opener->log, (std::vector<std::string> { "cancelled", "closed" }));
    EXPECT_FALSE(popup->IsTimerRunning());
}

TEST_F(MatchingPopupsTest, TheWaitingPopupGivesUpAfterItsTimeOutWhenNoMatchStarted)
{
    // Made active so that the inactive session at the end proves that giving up clears it.
    BotMatchSession::SetActive(std::nullopt, false);
    auto popup = Open<UI_PhotonNetworkWaitingPopupController>(EPopupType::Popup_PhotonNetworkWaiting);
    ASSERT_TRUE(popup);
    // Still open after 9 seconds and gone after 11, so the time-out must fall between the two.
    Ticks(9 * 60);
    EXPECT_TRUE(popup->IsActiveAndEnabled());
    EXPECT_TRUE(opener->toasts.empty());
    Ticks(2 * 60);
    EXPECT_EQ(opener->toasts, (std::vector<std::string> { "toast_friend_room_not_found" }));
    EXPECT_FALSE(BotMatchSession::IsActive());
    EXPECT_FALSE(popup->IsActiveAndEnabled());
}

TEST_F(MatchingPopupsTest, TheWaitingPopupClosedEarlyOrWithAMatchStartingShowsNothing)
{
    auto popup = Open<UI_PhotonNetworkWaitingPopupController>(EPopupType::Popup_PhotonNetworkWaiting);
    Ticks(3 * 60);
    popup->Close();
    // With the 3 seconds before the close this makes 13, past the time-out, so a countdown that
    // survived the close would show its toast here.
    Ticks(10 * 60);
    EXPECT_TRUE(opener->toasts.empty());

    auto client = Engine::New<Relay::RelayClient>(Relay::ClientSettings {});
    // A client in the session counts as a match starting: the popup then closes without a toast
    // and leaves the session active.
    PhotonMatchSession::SetClient(Engine::Ref<Relay::RelayClient>(client));
    opener->popup = {};
    popup = Open<UI_PhotonNetworkWaitingPopupController>(EPopupType::Popup_PhotonNetworkWaiting);
    Ticks(11 * 60);
    EXPECT_TRUE(opener->toasts.empty());
    EXPECT_FALSE(popup->IsActiveAndEnabled());
    EXPECT_TRUE(PhotonMatchSession::IsActive());
}

} // namespace
} // namespace Morvane::Template::Testing
