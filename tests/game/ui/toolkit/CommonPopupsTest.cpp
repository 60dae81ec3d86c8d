/*
 * Opens the two common alerts through the popup channel and checks when their confirm callback
 * runs. OpenAs requests a popup, ticks a frame and casts what the channel handed to AlertUser; a
 * test then fills the alert through Show and clicks its buttons. AlertUser keeps the last popup it
 * was given, so that its callback can look at the popup's node while the confirmation is still
 * running.
 */
#include "ToolkitFixture.h"
#include "game/core/channels/PopupEventChannel.h"
#include "game/core/localize/LocalizedText.h"
#include "game/ui/toolkit/button/CustomButton.h"
#include "game/ui/toolkit/popup/UI_CommonAlert02PopupController.h"
#include "game/ui/toolkit/popup/UI_CommonAlertPopupController.h"

#include <gtest/gtest.h>

namespace Morvane::Template::Testing {

/// Opens an alert, fills it and counts confirmations.
class AlertUser final : public Engine::Object {
public:
    void Opened(Engine::Ref<PopupBase> popup) { this->popup = std::move(popup); }
    void Confirmed()
    {
        // The active state is read inside the callback, because the popup has closed by the time
        // Click returns and the order could no longer be seen.
        ++confirmed;
        openWhenConfirmed = popup->GetNode().IsActiveSelf();
    }
    Engine::Ref<PopupBase> popup;
    int confirmed = 0;
    bool openWhenConfirmed = false;
};

class CommonPopupsTest : public ToolkitFixture {
protected:
    // The popup arrives through the Opened callback, so the Tick must come before user->popup is
    // read. A popup of another type gives an empty Ref, which the caller has to check before using
    // it.
    template <typename T> Engine::Ref<T> OpenAs(EPopupType type)
    {
        popupChannel->RequestPopupOpen(type, Callback<void(Engine::Ref<PopupBase>)>(user.Get(), &AlertUser::Opened));
        Tick();
        EXPECT_TRUE(user->popup);
        return user->popup ? Engine::Ref<T>(dynamic_cast<T*>(user->popup.TryGet())) : Engine::Ref<T>();
    }
    Callback<void()> Confirm() { return Callback<void()>(user.Get(), &AlertUser::Confirmed); }

    Engine::Owned<AlertUser> user = Engine::New<AlertUser>();
};

TEST_F(CommonPopupsTest, AnAlertConfirmsOnceThenClosesAndADismissalNeverConfirms)
{
    const auto alert = OpenAs<UI_CommonAlertPopupController>(EPopupType::Popup_CommonAlert);
    ASSERT_TRUE(alert);
    alert->Show("common_confirm", Confirm());
    const auto confirm = alert->GetNode().GetComponentInChildren<CustomButton>();
    ASSERT_TRUE(confirm);
    EXPECT_EQ(alert->GetNode().GetComponentInChildren<LocalizedText>()->GetKey(), "common_confirm");
    confirm->Click();
    confirm->Click(); // closed, and the callback was taken
    EXPECT_EQ(user->confirmed, 1);
    EXPECT_TRUE(user->openWhenConfirmed) << "an alert runs the callback before it closes";
    EXPECT_FALSE(popupChannel->HasActivePopup());

    // Reopened from the pool and dismissed: the earlier callback is gone and the close button confirms nothing.
    OpenAs<UI_CommonAlertPopupController>(EPopupType::Popup_CommonAlert);
    // alert and confirm date from the first opening and serve the reopened popup too, which relies
    // on the pool handing back the same instance.
    confirm->Click();
    EXPECT_EQ(user->confirmed, 1);
    OpenAs<UI_CommonAlertPopupController>(EPopupType::Popup_CommonAlert)->Show("common_confirm", Confirm());
    alert->CloseButtons().at(0)->Click();
    EXPECT_EQ(user->confirmed, 1);
    EXPECT_FALSE(popupChannel->HasActivePopup());
}

TEST_F(CommonPopupsTest, TheSecondAlertFillsItsParametersOnlyWhenGiven)
{
    const auto alert = OpenAs<UI_CommonAlert02PopupController>(EPopupType::Popup_CommonAlert02);
    ASSERT_TRUE(alert);
    const auto text = alert->GetNode().GetComponentInChildren<LocalizedText>();
    // With no texts loaded the key itself is shown, so the string given to Show acts as the
    // format.
    text->SetDictionary({});
    alert->Show("plain {0}", { "3" }, Confirm());
    EXPECT_EQ(text->GetText(), "plain 3");
    alert->Show("again {0}", {}, Confirm());
    EXPECT_EQ(text->GetText(), "again 3") << "without parameters the label keeps the ones it had";
    // Show was given a callback twice, yet one click counts 1: the callbacks do not add up.
    alert->GetNode().GetComponentInChildren<CustomButton>()->Click();
    EXPECT_EQ(user->confirmed, 1);
}

} // namespace Morvane::Template::Testing
