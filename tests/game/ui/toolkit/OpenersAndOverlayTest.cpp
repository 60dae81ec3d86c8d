/*
 * Checks buttons that open popups and toasts, and the reconnect cover that hides itself after a
 * time. Openers are built from inline XML and clicked, and the result is read from the static
 * popup query, the toast manager or a recording callback. The cover is driven through static calls
 * that act on the instance on the canvas, with simulated frames standing in for the passing
 * seconds.
 */
#include "ToolkitFixture.h"
#include "engine/base/Time.h"
#include "game/ui/toolkit/button/CustomButton.h"
#include "game/ui/toolkit/button/UI_PopupOpener.h"
#include "game/ui/toolkit/button/UI_ToastOpener.h"
#include "game/ui/toolkit/overlay/ReconnectFadeOverlay.h"
#include "game/ui/toolkit/popup/PopupBase.h"
#include "game/ui/toolkit/toast/ToastBase.h"

#include <gtest/gtest.h>
#include <utility>
#include <vector>

namespace Morvane::Template::Testing {

/// The popups a step was run on.
class OpenedPopups final : public Engine::Object {
public:
    // Keeps every popup handed over, so both the number of openings and the popup itself can be
    // checked.
    void Opened(Engine::Ref<PopupBase> popup) { popups.push_back(std::move(popup)); }
    std::vector<Engine::Ref<PopupBase>> popups;
};

class OpenersAndOverlayTest : public ToolkitFixture {
protected:
    // Each template gets its own numbered name, and any problem in its text or on instantiation
    // fails the test.
    Engine::Ref<Engine::Node> Build(const std::string& text)
    {
        Engine::TemplateError error;
        const std::string name = "test/Opener" + std::to_string(++made);
        EXPECT_TRUE(Engine::TemplateLibrary::Add(name, name + ".xml", text, &error)) << error.Text();
        const auto instance = Engine::TemplateLibrary::Instantiate(name, &canvas->GetNode());
        for (const auto& problem : instance.errors)
            ADD_FAILURE() << problem.Text();
        return instance.root;
    }
    int made = 0;
};

TEST_F(OpenersAndOverlayTest, APopupOpenerTogglesItsPopupAndAToastOpenerShowsItsToast)
{
    const auto opener = Build(R"(<Button with="UI_PopupOpener" popupType="Popup_CommonAlert" closeIfOpened="true"/>)");
    const auto button = opener->GetComponent<Engine::UI::Button>();
    button->Click();
    EXPECT_TRUE(UI_PopupOpener::IsPopupOpen(EPopupType::Popup_CommonAlert));
    // With `closeIfOpened` set, a click on an open popup closes it; the third click shows that the
    // opener can open it again.
    button->Click();
    EXPECT_FALSE(UI_PopupOpener::IsPopupOpen(EPopupType::Popup_CommonAlert));
    button->Click();
    EXPECT_TRUE(UI_PopupOpener::IsPopupOpen(EPopupType::Popup_CommonAlert));

    toastManager->Initialize();
    Build(R"(<CustomButton with="UI_ToastOpener"/>)")->GetComponent<CustomButton>()->Click();
    // A frame passes before the list is read, so a toast that was wrongly queued would have had
    // time to appear.
    Tick();
    EXPECT_TRUE(toastManager->ActiveToasts().empty()) << "the kind None shows nothing";
    const auto toast
        = Build(R"(<CustomButton with="UI_ToastOpener" toastType="Toast_Default" toastKey="toast_boss_clear"/>)");
    toast->GetComponent<CustomButton>()->Click();
    Tick();
    ASSERT_EQ(toastManager->ActiveToasts().size(), 1u);
    EXPECT_EQ(toastManager->ActiveToasts()[0]->MsgKey(), "toast_boss_clear");
}

TEST_F(OpenersAndOverlayTest, APopupOpenersStepRunsOnThePopupEachClickOpensAndNotOnAClose)
{
    const auto node = Build(R"(<Button with="UI_PopupOpener" popupType="Popup_CommonAlert" closeIfOpened="true"/>)");
    // The test owns the receiver, so it outlives every click that may call back into it.
    const Engine::Owned<OpenedPopups> opened = Engine::New<OpenedPopups>();
    node->GetComponent<UI_PopupOpener>()->SetOnOpened(
        Callback<void(Engine::Ref<PopupBase>)>(opened.Get(), &OpenedPopups::Opened));
    const auto button = node->GetComponent<Engine::UI::Button>();
    button->Click();
    Tick();
    ASSERT_EQ(opened->popups.size(), 1u);
    ASSERT_TRUE(opened->popups[0]);
    EXPECT_EQ(opened->popups[0]->PopupType, EPopupType::Popup_CommonAlert);
    // This click closes the popup, so the count must stay at one until the third click opens it
    // again.
    button->Click();
    Tick();
    EXPECT_FALSE(UI_PopupOpener::IsPopupOpen(EPopupType::Popup_CommonAlert));
    EXPECT_EQ(opened->popups.size(), 1u) << "a close runs no step";
    button->Click();
    Tick();
    EXPECT_EQ(opened->popups.size(), 2u);
}

TEST_F(OpenersAndOverlayTest, TheReconnectCoverGoesAfterSixtySecondsOfUnscaledTimeFromTheLastShow)
{
    // The static call has to cope with there being no instance yet.
    ReconnectFadeOverlay::Show(); // no overlay yet: nothing
    const auto overlay = Engine::TemplateLibrary::Instantiate("ui/toolkit/ReconnectCover", &canvas->GetNode());
    ASSERT_TRUE(overlay.root);
    EXPECT_FALSE(ReconnectFadeOverlay::IsShown());
    Engine::Time::SetTimeScale(0); // a paused game does not hold the watchdog
    ReconnectFadeOverlay::Show();
    // 500 frames of 0.1 s make 50 s, short of the limit, and the second show then starts the count
    // afresh.
    Ticks(50 * 10, 0.1);
    ReconnectFadeOverlay::Show();
    // Another 59 s make 109 s since the first show but only 59 s since the second, so the cover
    // must still be up. The 2 s that follow bring it to 61 s and past the limit.
    Ticks(59 * 10, 0.1);
    EXPECT_TRUE(ReconnectFadeOverlay::IsShown()) << "the second show restarted the 60 s";
    Ticks(2 * 10, 0.1);
    EXPECT_FALSE(ReconnectFadeOverlay::IsShown());
    // The time scale is global, so it is put back for whatever runs next.
    Engine::Time::SetTimeScale(1);

    ReconnectFadeOverlay::Show();
    ReconnectFadeOverlay::Hide();
    EXPECT_FALSE(ReconnectFadeOverlay::IsShown());
    // Destroyed immediately and not at a later frame, so the next static call already finds no
    // overlay.
    overlay.root->DestroyImmediate();
    ReconnectFadeOverlay::Show(); // gone: nothing
    EXPECT_FALSE(ReconnectFadeOverlay::IsShown());
}

} // namespace Morvane::Template::Testing
