/*
 * Follows the speed ticket button through the count of tries, the watched ad, the change of day
 * and the use of the ticket, then the membership banner that may come after such a match. The
 * widgets are built from inline markup over the player's models, and the tests change those models
 * or raise the channels by hand. A ticket counts as used after three steps in order: ad watched,
 * ticket reserved, use confirmed.
 */
#include "engine/base/DateTime.h"
#include "engine/scene/Node.h"
#include "game/core/channels/PopupEventChannel.h"
#include "game/core/channels/SceneEventChannel.h"
#include "game/core/channels/TimeEventChannel.h"
#include "game/player/lobby/UserContentUnlockModel.h"
#include "game/player/models/UserInfoModel.h"
#include "game/player/models/UserTutorialModel.h"
#include "game/ui/lobby/speedticket/UI_LobbyMembershipBannerTrigger.h"
#include "game/ui/lobby/speedticket/UI_LobbySpeedTicketButtonController.h"
#include "game/ui/toolkit/PlayerDataFixture.h"
#include "game/ui/toolkit/button/CustomButton.h"
#include "game/ui/toolkit/popup/PopupManager.h"
#include "game/ui/toolkit/popup/UI_CommonAlert02PopupController.h"

#include <gtest/gtest.h>

namespace Morvane::Template::Testing {
namespace {

class SpeedTicketButtonTest : public PlayerDataFixture {
protected:
    void SetUp() override
    {
        PlayerDataFixture::SetUp();
        clock = hub->GetEvent<TimeEventChannel>();
        clock->SetClock(*Engine::DateTime::ParseIso("2026-12-28T23:59:58Z"));
        // Stops one short of the three tries that bring the ticket up, so that the test makes the
        // deciding one itself.
        for (int i = 0; i < 2; ++i)
            data->UserContentUnlockModel()->IncreaseStageTryCount();
        root = Build(R"(<RectTransform id="speedTicket" sizeDelta="190, 150"
    with="UI_LobbySpeedTicketButtonController UI_LobbySpeedTicketButtonView" view="#speedTicket" panelRoot="#panel"
    adsButton="#button" beforeWatchObject="#watch" afterWatchObject="#ready">
  <RectTransform id="panel" fill="true" active="false">
    <CustomButton id="button" fill="true">
      <RectTransform id="watch" fill="true"/>
      <RectTransform id="ready" fill="true" active="false"/>
    </CustomButton>
  </RectTransform>
</RectTransform>)");
        Tick();
    }
    // Reads the node's own switch and not its parents': "panel/button/watch" is on in the markup
    // even while the panel is off. The path must name a node, as the result is used without a
    // check.
    bool Shown(std::string_view path) const { return root->Find(path)->IsActiveSelf(); }
    Engine::Ref<UI_CommonAlert02PopupController> OpenAlert() const
    {
        return popupManager->GetComponentInChildren<UI_CommonAlert02PopupController>();
    }

    Engine::Ref<TimeEventChannel> clock;
    Engine::Ref<Engine::Node> root;
};

TEST_F(SpeedTicketButtonTest, TheTicketShowsFromTheThirdTryIsWatchedOnceAndComesBackTheNextUtcDay)
{
    const auto controller = root->GetComponent<UI_LobbySpeedTicketButtonController>();
    EXPECT_FALSE(Shown("panel")) << "two tries are not enough";
    data->UserContentUnlockModel()->IncreaseStageTryCount();
    // The try count is raised in the model, then the button is refreshed by hand before it is
    // read.
    controller->UpdateTicketUI();
    EXPECT_TRUE(Shown("panel"));
    EXPECT_TRUE(Shown("panel/button/watch"));

    root->Find("panel/button")->GetComponent<CustomButton>()->OnClick.Raise();
    Tick();
    const auto alert = OpenAlert();
    ASSERT_TRUE(alert) << "the ad is offered first";
    // The offer is closed, not accepted; the end of the ad is reported straight to the controller
    // instead.
    alert->Close();
    Tick();
    controller->HandleAdsWatchComplete();
    EXPECT_TRUE(Shown("panel/button/ready"));
    EXPECT_FALSE(Shown("panel/button/watch"));
    root->Find("panel/button")->GetComponent<CustomButton>()->OnClick.Raise();
    Tick();
    // A closed alert may still be found under the manager, so one that is present but inactive
    // passes too.
    EXPECT_FALSE(OpenAlert() && OpenAlert()->GetNode().IsActiveInHierarchy()) << "watched today: nothing to offer";

    // Three seconds after 23:59:58 on 28 December is 00:00:01 on the 29th, just into the next UTC
    // day.
    const auto tomorrow = clock->GetNow().AddSeconds(3);
    clock->SetClock(tomorrow);
    // Setting the clock moves the time; this tells the listeners, and the watched flag must be
    // gone by the next line, without a frame in between.
    clock->OnSecondChanged.Raise(tomorrow);
    EXPECT_FALSE(data->UserInfoModel()->IsSpeedTicketAdWatched());
    EXPECT_TRUE(Shown("panel/button/watch")) << "a new day, a new ticket";

    // The new day took the flag away, so the ad counts as watched again before the ticket is
    // reserved and used.
    data->UserInfoModel()->SetSpeedTicketAdWatched(true);
    data->UserInfoModel()->ReserveSpeedTicketForMatch();
    data->UserInfoModel()->ConfirmSpeedTicketUsed();
    EXPECT_FALSE(Shown("panel")) << "used today";
}

// Keeps the types of the requested popups in order, so that a repeated request shows up as a
// second entry.
class PopupRequests final : public Engine::Object {
public:
    void Opened(const EPopupType& type, const Callback<void(Engine::Ref<PopupBase>)>&) { types.push_back(type); }
    std::vector<EPopupType> types;
};

TEST_F(SpeedTicketButtonTest, TheMembershipBannerMayFollowOnlyAMatchPlayedOnATicket)
{
    // The banner's own popup is not shown here: the requests are what counts.
    popupManager->GetNode().SetActive(false);
    const auto requests = Engine::New<PopupRequests>();
    popupChannel->OnPopupOpen.Subscribe(requests.Get(), &PopupRequests::Opened);
    // With the tutorial cleared from the start, it cannot be the reason why a banner stays away.
    data->UserTutorialModel()->SetTutorialClear();
    // Builds a new trigger on each call; the chance goes into the markup as text, 1 as "1.000000".
    const auto trigger = [&](float chance) {
        return Build(
            R"(<RectTransform with="UI_LobbyMembershipBannerTrigger" showChance=")" + std::to_string(chance) + R"("/>)")
            ->GetComponent<UI_LobbyMembershipBannerTrigger>();
    };
    const auto loaded = [&] {
        hub->GetEvent<SceneEventChannel>()->CompleteLoadScene();
        Tick();
        Tick();
    };
    // The chance is certain here, so the missing ticket match alone keeps the trigger idle.
    EXPECT_FALSE(trigger(1)->IsPending()) << "no match on a ticket";

    const auto info = data->UserInfoModel();
    info->SetSpeedTicketAdWatched(true);
    info->ReserveSpeedTicketForMatch();
    info->ConfirmSpeedTicketUsed();
    // Pending even at chance 0: the used ticket makes it wait, and the chance counts at the end of
    // the load.
    const auto never = trigger(0);
    EXPECT_TRUE(never->IsPending());
    loaded();
    EXPECT_FALSE(never->IsPending());
    EXPECT_TRUE(requests->types.empty()) << "no chance, no banner";

    // The trigger before it did not use up the ticket match, so this one still asks; the second
    // load must not make it ask again.
    const auto always = trigger(1);
    loaded();
    loaded();
    EXPECT_EQ(requests->types, (std::vector<EPopupType> { EPopupType::Popup_MembershipBanner })) << "once per lobby";
}

} // namespace
} // namespace Morvane::Template::Testing
