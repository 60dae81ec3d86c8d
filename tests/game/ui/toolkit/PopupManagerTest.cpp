/*
 * Exercises the popup manager through its event channel: opening, closing, reopening, warming,
 * failures and what a press may reach while popups or covers are up. SetUp registers small markup
 * templates under real popup types, most of them with TestPopup, whose flags make its Setup throw,
 * reopen itself or close everything. TestPopup writes its calls to a shared journal, and Requester
 * collects the opened popups and counts closings and presses, so the tests compare order as well
 * as results. Tests that wait for an open to finish run a few ticks first; others read the result
 * straight after the request.
 */
#include "ToolkitFixture.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/text/TextEngine.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Label.h"
#include "engine/ui/Selectable.h"
#include "game/core/ToastKeys.h"
#include "game/core/channels/PopupEventChannel.h"
#include "game/ui/toolkit/popup/ActivePopupRegistry.h"
#include "game/ui/toolkit/popup/PopupBase.h"
#include "game/ui/toolkit/popup/PopupRaycastGuard.h"
#include "game/ui/toolkit/world/FollowingUIBase.h"

#include <functional>
#include <gtest/gtest.h>
#include <stdexcept>

namespace Morvane::Template::Testing {

// One journal for the whole program, so entries outlive a test; SetUp clears it, and some tests
// clear it again to look at a single step.
std::vector<std::string>& PopupJournal()
{
    static std::vector<std::string> journal;
    return journal;
}

/// Writes what happens to it in the journal; in `Setup` it throws, asks for itself again or closes all when told.
class TestPopup final : public PopupBase {
public:
    // The templates set these fields by attribute, for example failSetup="true" for _failSetup.
    // Unset ones stay false.
    FIELDS(TestPopup, _failSetup, _reopenInSetup, _closeAllInSetup)

    void Setup() override
    {
        // Both entries are written before any flag acts, so even a Setup that throws leaves
        // "setup" and the opening state behind.
        PopupJournal().push_back("setup");
        const auto channel = EventHub::Instance()->GetEvent<PopupEventChannel>();
        PopupJournal().push_back(channel->IsPopupActive(PopupType) ? "opening" : "not opening");
        if (_failSetup)
            throw std::runtime_error("setup failed");
        if (_reopenInSetup)
            channel->RequestPopupOpen(PopupType, Callback<void(Engine::Ref<PopupBase>)>(this, &TestPopup::Reopened));
        if (_closeAllInSetup)
            channel->AllPopupClose();
    }
    // Passed with the request made from inside Setup. That request is expected to be dropped, so
    // "reopened" must not turn up in the journal.
    void Reopened(Engine::Ref<PopupBase>) { PopupJournal().push_back("reopened"); }

protected:
    void OnEnable() override { PopupJournal().push_back("enable"); }
    void OnDisable() override { PopupJournal().push_back("disable"); }

    bool _failSetup = false;
    bool _reopenInSetup = false;
    bool _closeAllInSetup = false;
};
REGISTER_COMPONENT(TestPopup);

/// A world-following element with a button, standing where the test puts it.
class TestFollowing final : public FollowingUIBase {
public:
    FIELDS(TestFollowing)
};
REGISTER_COMPONENT(TestFollowing);

/// Takes opened popups and closings.
class Requester final : public Engine::Object {
public:
    void Opened(Engine::Ref<PopupBase> popup) { opened.push_back(std::move(popup)); }
    void Closed() { ++closed; }
    // Counts before it calls, so a nested close-all that raised the same subscriber again would
    // show as a higher count.
    void CloseAllAgain()
    {
        ++closed;
        channel->AllPopupClose();
    }
    void Pressed() { ++pressed; }
    void PressedAndHid()
    {
        ++pressed;
        hides->SetActive(false);
    }

    std::vector<Engine::Ref<PopupBase>> opened;
    // Must be set before a press reaches PressedAndHid, which uses it without a check.
    Engine::Ref<Engine::Node> hides;
    int closed = 0;
    int pressed = 0;
    // Filled in by the fixture's SetUp; CloseAllAgain depends on it.
    Engine::Ref<PopupEventChannel> channel;
};

// Existing popup types serve as slots for the test templates. Each has a different behaviour in
// SetUp, except First and Second, which share one template so that two ordinary popups can be open
// together.
constexpr EPopupType First = EPopupType::Popup_DevLogin;
constexpr EPopupType Second = EPopupType::Popup_BalanceTest;
constexpr EPopupType NoController = EPopupType::Popup_InGameSetting;
constexpr EPopupType Failing = EPopupType::Popup_InGameMission;
constexpr EPopupType Reopening = EPopupType::Popup_InGameChatDetail;
constexpr EPopupType ClosingAll = EPopupType::Popup_InGamePentagramSpace;

class PopupManagerTest : public ToolkitFixture {
protected:
    // The templates are added before the base SetUp runs, and popupChannel is read only after it.
    // Keep this order when adding a popup.
    void SetUp() override
    {
        PopupJournal().clear();
        const char* popup = R"(<PopupFrame title="Test" with="TestPopup"><Label id="line" text="x"/></PopupFrame>)";
        AddPopup(First, popup);
        AddPopup(Second, popup);
        AddPopup(NoController, R"(<PopupFrame title="Plain"/>)");
        AddPopup(Failing, R"(<PopupFrame title="Test" with="TestPopup" failSetup="true"/>)");
        AddPopup(Reopening, R"(<PopupFrame title="Test" with="TestPopup" reopenInSetup="true"/>)");
        AddPopup(ClosingAll, R"(<PopupFrame title="Test" with="TestPopup" closeAllInSetup="true"/>)");
        ToolkitFixture::SetUp();
        requester = Engine::New<Requester>();
        requester->channel = popupChannel;
    }
    // The popup arrives in requester->opened, in the order in which opens finish. A dropped or
    // failed request adds nothing, so the size of that list tells how many succeeded.
    void Open(EPopupType type)
    {
        popupChannel->RequestPopupOpen(
            type, Callback<void(Engine::Ref<PopupBase>)>(requester.Get(), &Requester::Opened));
    }
    Engine::Owned<Requester> requester;
};

TEST_F(PopupManagerTest, OpeningEnablesThenSetsUpThenShowsOnTopAndHandsThePopupOver)
{
    Open(First);
    EXPECT_TRUE(popupChannel->HasActivePopup()) << "an open in progress counts";
    EXPECT_TRUE(popupChannel->IsPopupActive(First));
    Ticks(3);
    ASSERT_EQ(requester->opened.size(), 1u);
    const Engine::Ref<PopupBase> popup = requester->opened[0];
    EXPECT_EQ(popup->PopupType, First);
    EXPECT_EQ(PopupJournal(), (std::vector<std::string> { "enable", "setup", "opening" }));
    EXPECT_EQ(popup->Body()->Name(), "frame") << "the root's second child";
    EXPECT_EQ(popup->CloseButtons().size(), 1u) << "the frame's close button binds by itself";
    EXPECT_EQ(ActivePopupRegistry::Active().size(), 1u);
    EXPECT_EQ(popupManager->GetPopupKey(First), "Popup_DevLogin");
    // A value without a name falls back to its number as text.
    EXPECT_EQ(popupManager->GetPopupKey(static_cast<EPopupType>(3)), "3");

    Open(Second);
    Ticks(3);
    ASSERT_EQ(requester->opened.size(), 2u);
    // The last sibling index, ChildCount() - 1, is what puts the newest popup on top of the
    // others.
    EXPECT_EQ(requester->opened[1]->NodeRef()->SiblingIndex(), popupManager->GetNode().ChildCount() - 1);
    EXPECT_EQ(popupManager->PopupStack().size(), 2u);

    // Closes the newest one only: Second goes inactive and back to the pool while First stays
    // open.
    popupChannel->RecentPopupClose();
    EXPECT_FALSE(requester->opened[1]->GetNode().IsActiveSelf());
    EXPECT_FALSE(popupChannel->IsPopupActive(Second));
    EXPECT_TRUE(popupChannel->IsPopupActive(First));
    EXPECT_EQ(pool->GetActiveCount("Popup_BalanceTest"), 0) << "released to the pool";
    EXPECT_EQ(errors, std::vector<std::string> {});
}

// Warmed at a battle's loading, a popup opens nothing and leaves its copy in the pool for its first open, whose label
// the text engine has laid out in its box for each setup.
TEST_F(PopupManagerTest, AWarmedPopupOpensNothingAndItsFirstOpenTakesTheCopyWithItsTextsLaidOut)
{
    // Finds the label by its node's name instead of taking the first one, and gives an empty
    // reference when there is none.
    const auto line = [](const PopupBase& popup) {
        for (const auto& label : popup.GetNode().GetComponentsInChildren<Engine::UI::Label>())
            if (label->GetNode().Name() == "line")
                return label;
        return Engine::Ref<Engine::UI::Label>();
    };
    const std::string lines[] = { "The first spell", "The second spell" };
    std::vector<std::function<void(PopupBase&)>> setups;
    // Each setup holds its own copy of the text but refers to the lambda above, which outlives the
    // warming because Finish runs it to the end here.
    for (const std::string& text : lines)
        setups.push_back([&line, text](PopupBase& popup) { line(popup)->SetText(text); });
    auto& engine = Engine::TextEngine::Instance();
    // Starts with an empty cache, so layouts found later can only come from the warming or the
    // open.
    engine.ClearCache();
    Finish(popupManager->WarmTextsAsync(First, std::move(setups)));
    EXPECT_FALSE(popupChannel->HasActivePopup());
    EXPECT_TRUE(ActivePopupRegistry::Active().empty());
    EXPECT_EQ(PopupJournal(), (std::vector<std::string> { "enable", "disable" })) << "neither set up nor shown";
    EXPECT_EQ(pool->GetActiveCount("Popup_DevLogin"), 0);
    EXPECT_EQ(pool->GetQueuedCount("Popup_DevLogin"), 1);

    Open(First);
    Ticks(3);
    ASSERT_EQ(requester->opened.size(), 1u);
    // Active and queued copies add up to one, which shows that the open took the warmed copy; a
    // second copy would make it two.
    EXPECT_EQ(pool->GetActiveCount("Popup_DevLogin") + pool->GetQueuedCount("Popup_DevLogin"), 1);
    const Engine::Ref<Engine::UI::Label> label = line(*requester->opened[0]);
    ASSERT_TRUE(label);
    for (const std::string& text : lines) {
        label->SetText(text);
        // Laying out a text that is already cached leaves the counter alone. A warming done with
        // other settings, such as another box size, would make it rise here.
        const int before = engine.LayoutCount();
        engine.Layout(label->Settings());
        EXPECT_EQ(engine.LayoutCount(), before) << text;
    }
    EXPECT_EQ(errors, std::vector<std::string> {});
}

TEST_F(PopupManagerTest, ASecondRequestWhileTheFirstIsOpeningIsDroppedAndAReopenClosesSilently)
{
    Open(Reopening); // asks for its own type again from Setup, while its open is in progress
    EXPECT_EQ(requester->opened.size(), 1u);
    EXPECT_EQ(PopupJournal(), (std::vector<std::string> { "enable", "setup", "opening" }))
        << "the second caller's callback never runs";
    EXPECT_EQ(popupManager->PopupStack().size(), 1u);

    Open(First);
    // Index 0 is the Reopening popup from above, so First is the second one handed over.
    const Engine::Ref<PopupBase> popup = requester->opened.at(1);
    popup->OnClosePopup.Subscribe(requester.Get(), &Requester::Closed);
    PopupJournal().clear();
    Open(First);
    ASSERT_EQ(requester->opened.size(), 3u);
    EXPECT_TRUE(requester->opened[2] == popup) << "the pooled instance comes back";
    EXPECT_EQ(requester->closed, 0) << "a silent close raises nothing";
    EXPECT_EQ(popup->OnClosePopup.Count(), 0u) << "and drops the subscribers";
    // The old showing is disabled before the same instance is enabled and set up again. The stack
    // then holds Reopening and First, two entries and not three, since the reopen replaced its own
    // entry.
    EXPECT_EQ(PopupJournal(), (std::vector<std::string> { "disable", "enable", "setup", "opening" }));
    EXPECT_EQ(popupManager->PopupStack().size(), 2u);
}

TEST_F(PopupManagerTest, EachClosingRaisesItsSubscribersOnce)
{
    Open(First);
    Ticks(3);
    const Engine::Ref<PopupBase> popup = requester->opened.at(0);
    popup->OnClosePopup.Subscribe(requester.Get(), &Requester::Closed);
    popupChannel->RequestPopupClose(First);
    // Closing a closed popup must do nothing, or the count would be 2.
    popup->Close(); // the manager closed it already
    EXPECT_EQ(requester->closed, 1);

    Open(First);
    Ticks(3);
    // Subscribes again because a closing drops the subscribers. The same reference is still good
    // after the reopen, as the pool hands back the same instance.
    popup->OnClosePopup.Subscribe(requester.Get(), &Requester::Closed);
    popup->CloseButtons().at(0)->Click();
    EXPECT_EQ(requester->closed, 2) << "the close button closes it";
    EXPECT_FALSE(popupChannel->HasActivePopup());
    EXPECT_TRUE(ActivePopupRegistry::Active().empty());

    // Reopened, the close button still closes it once: its handler was not added twice.
    Open(First);
    Ticks(3);
    // Two subscriptions less one leave exactly one, so this closing takes the count from 2 to 3.
    // If Unsubscribe removed both, it would stay at 2; if it removed none, it would reach 4.
    popup->OnClosePopup.Subscribe(requester.Get(), &Requester::Closed);
    popup->OnClosePopup.Subscribe(requester.Get(), &Requester::Closed);
    popup->OnClosePopup.Unsubscribe(requester.Get(), &Requester::Closed);
    popup->CloseButtons().at(0)->Click();
    EXPECT_EQ(requester->closed, 3);
}

TEST_F(PopupManagerTest, CloseAllEmptiesTheStackNewestFirstAndSparesOpensInProgress)
{
    Open(First);
    Open(Second);
    Ticks(3);
    // Each popup closes everything again from its own closing, so the manager is re-entered while
    // it is still emptying the stack.
    for (const Engine::Ref<PopupBase>& popup : requester->opened)
        popup->OnClosePopup.Subscribe(requester.Get(), &Requester::CloseAllAgain);
    PopupJournal().clear();
    popupChannel->AllPopupClose();
    EXPECT_EQ(requester->closed, 2) << "a subscriber closing all again does not disturb this close-all";
    EXPECT_TRUE(popupManager->PopupStack().empty());
    EXPECT_EQ(PopupJournal(), (std::vector<std::string> { "disable", "disable" }));

    Open(First);
    Open(ClosingAll); // closes all from its Setup: the others go, the opening one is shown after
    // Two popups from the first half plus these two. First was handed over before the close-all
    // took it away, so it counts here though only ClosingAll is left on the stack.
    EXPECT_EQ(requester->opened.size(), 4u);
    ASSERT_EQ(popupManager->PopupStack().size(), 1u);
    EXPECT_EQ(popupManager->PopupStack()[0]->PopupType, ClosingAll);
}

TEST_F(PopupManagerTest, FailedOpensLogOnceRunNoCallbackAndReleaseTheirType)
{
    // Starts from an empty list, so that the messages looked for below come from these three
    // opens.
    errors.clear();
    const Engine::Owned<ToastKeys> toasts = Engine::New<ToastKeys>();
    toastChannel->OnToastOpen.Subscribe(toasts.Get(), &ToastKeys::Opened);
    Open(EPopupType::Popup_OutGameMission); // no template at all
    Ticks(3);
    Open(NoController);
    Ticks(3);
    Open(Failing);
    Ticks(3);
    EXPECT_TRUE(requester->opened.empty());
    EXPECT_FALSE(popupChannel->HasActivePopup()) << "every type left the opening set";
    EXPECT_EQ(pool->GetActiveCount("Popup_InGameSetting"), 0) << "the copy without a popup went back";
    // At least three, as a failed open may log more than one line; the checks below look for a
    // part of each message.
    ASSERT_GE(errors.size(), 3u);
    const auto logged = [&](const std::string& part) {
        return std::any_of(errors.begin(), errors.end(), [&](const std::string& e) { return e.find(part) != e.npos; });
    };
    EXPECT_TRUE(logged("Failed to load prefab: Popup_OutGameMission"));
    EXPECT_TRUE(logged("Prefab has no PopupBase: Popup_InGameSetting"));
    EXPECT_TRUE(logged("setup failed"));
    // A template that cannot be read or holds no popup is the installation's fault, and the player is told so
    // rather than left with a button that does nothing.
    EXPECT_EQ(toasts->keys, std::vector<std::string>(2, "toast_popup_content_damaged"));
    toastChannel->OnToastOpen.Unsubscribe(toasts.Get(), &ToastKeys::Opened);
}

TEST_F(PopupManagerTest, ProvidersAreClearedOnlyByTheirOwnManager)
{
    EXPECT_FALSE(popupChannel->HasActivePopup());
    // Adding a second manager makes it the channel's provider in place of the fixture's. The steps
    // below disable each in turn, to show that a manager takes away only what it registered
    // itself.
    const Engine::Ref<PopupManager> second = canvas->GetNode().CreateChild("second")->AddComponent<PopupManager>();
    second->GetNode().SetActive(false); // the second unregisters, the first had been replaced by it
    // With no provider registered, the channel answers false.
    EXPECT_FALSE(popupChannel->IsPopupActive(First));
    second->GetNode().SetActive(true);
    popupManager->GetNode().SetActive(false); // not the registered one: leaves the second's providers alone
    Open(First);
    Ticks(3);
    EXPECT_TRUE(popupChannel->HasActivePopup());
    EXPECT_EQ(requester->opened.size(), 1u) << "only the enabled manager opens";
}

TEST_F(PopupManagerTest, ADestroyedPopupLeavesNoCoverBehind)
{
    Open(First);
    Ticks(3);
    const Engine::Ref<PopupBase> popup = requester->opened.at(0);
    // Destroys the node directly, without the manager or the channel taking part, so the registry
    // and the stack are left to notice it themselves.
    popup->NodeRef()->DestroyImmediate();
    ActivePopupRegistry::CleanupStale();
    EXPECT_TRUE(ActivePopupRegistry::Active().empty());
    EXPECT_FALSE(popupChannel->HasActivePopup());
    // Must get through a stack whose popup no longer exists; the open that follows shows the type
    // is free again.
    popupChannel->AllPopupClose();
    Open(First);
    Ticks(3);
    EXPECT_EQ(requester->opened.size(), 2u) << "a new copy opens";
}

TEST_F(PopupManagerTest, ACoverShownEarlierInTheFrameBlocksThatFramesPressesAtOnce)
{
    const Engine::Ref<Engine::UI::Canvas> cover = Engine::UI::Canvas::CreateOverlay("Cover", 5);
    const Engine::Ref<Engine::Node> dimmer = cover->GetNode().CreateChild("dimmer");
    Engine::UI::RectTransform::Ensure(*dimmer)->Stretch();
    dimmer->AddComponent<Engine::UI::Image>();
    dimmer->SetActive(false);
    // Runs a frame with the dimmer hidden, so the check below starts from a screen where nothing
    // blocks the point.
    Tick();
    const glm::vec2 at(270, 480);
    ASSERT_FALSE(PopupRaycastGuard::IsPointerOverBlockingUI(at));
    // As a result that opens while the frame's touches wait for the board: no draw came between.
    dimmer->SetActive(true);
    // Neither a Tick nor a canvas update comes between showing and asking, so the guard has to
    // look at the present state and not at that of the last frame.
    EXPECT_TRUE(PopupRaycastGuard::IsPointerOverBlockingUI(at));
    dimmer->SetActive(false);
    EXPECT_FALSE(PopupRaycastGuard::IsPointerOverBlockingUI(at));
}

TEST_F(PopupManagerTest, APressWhoseOwnClickHidItsButtonStaysOffTheWorldThatFrame)
{
    // As an emoticon list over the board that closes on its pick, tapped down and up within one frame (a touchpad's
    // tap): the board's handlers look after the click has hidden the list.
    const Engine::Ref<Engine::UI::Canvas> hud = Engine::UI::Canvas::CreateOverlay("Hud", 5);
    const Engine::Ref<Engine::Node> list = hud->GetNode().CreateChild("list");
    const auto rect = Engine::UI::RectTransform::Ensure(*list);
    list->AddComponent<Engine::UI::Image>();
    // The list is the button and also the thing it hides, so the press removes the very element
    // that took it.
    requester->hides = list;
    list->AddComponent<Engine::UI::Button>()->Clicked().Subscribe(requester.Get(), &Requester::PressedAndHid);
    rect->SetSizeDelta({ 200, 200 });
    // The new size has to be laid out before the centre is read.
    Engine::UI::Canvas::ForceUpdateCanvases();
    const glm::vec2 at = Engine::UI::EventSystem::ScreenCenter(*list);
    // The list is 200 wide, so its edge is 100 from the centre, and a point 300 to the right is
    // clear of it.
    const glm::vec2 beside = at + glm::vec2(300, 0);
    Tick();
    ASSERT_TRUE(PopupRaycastGuard::IsPointerOverBlockingUI(at));

    // Both taps fall in the same frame: one on the list, one beside it. The second is the control,
    // showing that only the spot of the taken press stays blocked and not the whole screen.
    Engine::Input::InjectTap(at);
    Engine::Input::InjectTap(beside);
    Tick();
    ASSERT_EQ(requester->pressed, 1);
    ASSERT_FALSE(list->IsActiveSelf());
    EXPECT_TRUE(PopupRaycastGuard::IsPointerOverBlockingUI(at));
    EXPECT_TRUE(Engine::UI::EventSystem::IsPointerOverUi(at));
    EXPECT_FALSE(PopupRaycastGuard::IsPointerOverBlockingUI(beside));
    EXPECT_FALSE(Engine::UI::EventSystem::IsPointerOverUi(beside));

    // The hold lasts for one frame only; otherwise the place where the list was would go on
    // swallowing presses meant for the board.
    Tick();
    EXPECT_FALSE(PopupRaycastGuard::IsPointerOverBlockingUI(at)) << "the next frame's presses meet the screen as it is";
    EXPECT_FALSE(Engine::UI::EventSystem::IsPointerOverUi(at));
}

TEST_F(PopupManagerTest, ACloseTapOverAWorldButtonPressesThatButtonAndKeepsThePopup)
{
    Open(First);
    Ticks(3);
    const Engine::Ref<PopupBase> popup = requester->opened.at(0);
    const Engine::Ref<Engine::UI::Button> close = popup->CloseButtons().at(0);
    popup->OnClosePopup.Subscribe(requester.Get(), &Requester::Closed);

    // A world button on a canvas in front, right where the close button is.
    const Engine::Ref<Engine::UI::Canvas> world = Engine::UI::Canvas::CreateOverlay("World", 5);
    const Engine::Ref<Engine::Node> element = world->GetNode().CreateChild("element");
    Engine::UI::RectTransform::Ensure(*element)->Stretch();
    // The following component sits on the stretched parent and the button on its child, so the
    // guard has to find the component above the element that was hit.
    element->AddComponent<TestFollowing>();
    const Engine::Ref<Engine::Node> buttonNode = element->CreateChild("worldButton");
    const auto rect = Engine::UI::RectTransform::Ensure(*buttonNode);
    buttonNode->AddComponent<Engine::UI::Image>();
    const Engine::Ref<Engine::UI::Button> worldButton = buttonNode->AddComponent<Engine::UI::Button>();
    worldButton->Clicked().Subscribe(requester.Get(), &Requester::Pressed);
    Engine::UI::Canvas::ForceUpdateCanvases();
    const glm::vec2 at = Engine::UI::EventSystem::ScreenCenter(close->GetNode());
    rect->SetSizeDelta({ 200, 200 });
    // The anchored position is an offset, so (540, 960) is taken off the screen point: a close
    // button centred at (900, 1500) puts the world button at (360, 540). The canvas is updated
    // again afterwards, as the rectangle has moved.
    rect->SetAnchoredPosition(at - glm::vec2(540, 960));
    Engine::UI::Canvas::ForceUpdateCanvases();
    // Click() takes no position, so the pointer is first moved over the two buttons; the close
    // handler has to judge the tap by where the pointer is.
    Engine::Input::InjectPointer(Engine::PointerPhase::Move, at);
    Tick();

    EXPECT_TRUE(PopupRaycastGuard::IsPointerOverFollowingUIInteractive(at));
    EXPECT_TRUE(PopupRaycastGuard::IsPointerOverComponent<TestFollowing>(at));
    // The click goes to the world button instead: one press counted, no closing, and the popup
    // stays.
    close->Click();
    EXPECT_EQ(requester->pressed, 1);
    EXPECT_EQ(requester->closed, 0);
    EXPECT_TRUE(popupChannel->IsPopupActive(First));

    FollowingUIBase::NotifyConsumed(3); // a world button took this tap
    // With the world element hidden, nothing lies over the close button any more, so only the
    // consumed tap can hold the popup open at the next click.
    element->SetActive(false);
    Engine::UI::Canvas::ForceUpdateCanvases();
    close->Click();
    EXPECT_EQ(requester->closed, 0);
    // Three ticks use up the 3 passed to NotifyConsumed. After that the same click closes the
    // popup, and the count goes from 0 to 1.
    Ticks(3);
    EXPECT_FALSE(FollowingUIBase::IsAnyConsuming());
    EXPECT_TRUE(PopupRaycastGuard::IsPointerOverActivePopup(at));
    EXPECT_TRUE(PopupRaycastGuard::IsPointerOverBlockingUI(at));
    close->Click();
    EXPECT_EQ(requester->closed, 1);
    EXPECT_FALSE(PopupRaycastGuard::IsPointerOverActivePopup(at));
}

} // namespace Morvane::Template::Testing
