#include "ToolkitFixture.h"
#include "engine/base/Random.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Selectable.h"
#include "game/scenes/SceneCleaner.h"
#include "game/ui/toolkit/popup/PopupBase.h"
#include "game/ui/toolkit/toast/ToastBase.h"

#include <gtest/gtest.h>

namespace Morvane::Template::Testing {

class Opened final : public Engine::Object {
public:
    void Popup(Engine::Ref<PopupBase> popup) { popups.push_back(std::move(popup)); }
    /// Hands a popup over and listens to its closing once, however often the same copy comes back.
    void ListenedPopup(Engine::Ref<PopupBase> popup)
    {
        popup->OnClosePopup.Unsubscribe(this, &Opened::Closed);
        popup->OnClosePopup.Subscribe(this, &Opened::Closed);
        Popup(std::move(popup));
    }
    void Toast(Engine::Ref<ToastBase> toast) { toasts.push_back(std::move(toast)); }
    void Closed() { ++closed; }
    std::vector<Engine::Ref<PopupBase>> popups;
    std::vector<Engine::Ref<ToastBase>> toasts;
    int closed = 0;
};

class SceneChangeTest : public ToolkitFixture {
protected:
    void SetUp() override
    {
        ToolkitFixture::SetUp();
        toastManager->Initialize();
        cleaner = canvas->GetNode().CreateChild("cleaner")->AddComponent<SceneCleaner>();
    }
    void OpenEverything()
    {
        for (const EPopupType type : { EPopupType::Popup_CommonAlert, EPopupType::Popup_CommonAlert02 })
            popupChannel->RequestPopupOpen(type, Callback<void(Engine::Ref<PopupBase>)>(opened.Get(), &Opened::Popup));
        for (const EToastType type :
            { EToastType::Toast_Default, EToastType::Toast_Default02, EToastType::Toast_SpellSummon_Epic })
            toastChannel->RequestToastOpen(
                type, "toast_boss_clear", Callback<void(Engine::Ref<ToastBase>)>(opened.Get(), &Opened::Toast));
        Tick();
    }
    Engine::Ref<SceneCleaner> cleaner;
    Engine::Owned<Opened> opened = Engine::New<Opened>();
};

TEST_F(SceneChangeTest, AfterASceneChangeNothingIsLeftOpenAndEverythingOpensAgainOnce)
{
    OpenEverything();
    ASSERT_EQ(opened->popups.size(), 2u);
    ASSERT_EQ(opened->toasts.size(), 2u); // the second queued toast waits
    opened->popups[0]->OnClosePopup.Subscribe(opened.Get(), &Opened::Closed);

    cleaner->Clean();
    Engine::Object::DestroyPending();
    Tick();
    EXPECT_EQ(opened->closed, 1) << "closing all tells the subscribers";
    EXPECT_FALSE(popupChannel->HasActivePopup());
    EXPECT_TRUE(ActivePopupRegistry::Active().empty());
    EXPECT_FALSE(ActiveToastRegistry::HasActiveToast());
    EXPECT_EQ(toastManager->QueuedCount(), 0u);
    for (const auto& popup : opened->popups)
        EXPECT_FALSE(popup) << "pooled popups die with the scene";
    Ticks(60 * 4);
    EXPECT_EQ(opened->toasts.size(), 2u) << "the forgotten queue shows nothing";

    // Everything opens again as fresh copies, and a close button closes its popup once.
    opened->popups.clear();
    opened->toasts.clear();
    OpenEverything();
    ASSERT_EQ(opened->popups.size(), 2u);
    EXPECT_EQ(opened->toasts.size(), 2u);
    opened->popups[1]->OnClosePopup.Subscribe(opened.Get(), &Opened::Closed);
    opened->popups[1]->CloseButtons().at(0)->Click();
    EXPECT_EQ(opened->closed, 2);
    EXPECT_TRUE(popupChannel->IsPopupActive(EPopupType::Popup_CommonAlert));
    EXPECT_FALSE(popupChannel->IsPopupActive(EPopupType::Popup_CommonAlert02));
    EXPECT_EQ(errors, std::vector<std::string> {});
}

/// Popups and toasts opened, closed by button, by type, all at once and by a scene change, in a seeded random order:
/// every closing of a shown popup tells its listener exactly once, and once everything is closed nothing is left
/// open, queued or covering the screen, and a popup opens again as one copy.
TEST_F(SceneChangeTest, PopupsAndToastsInAnyOrderLeaveNoCoverAndNoDoubledListener)
{
    constexpr EPopupType popupTypes[] = { EPopupType::Popup_CommonAlert, EPopupType::Popup_CommonAlert02 };
    constexpr EToastType toastTypes[]
        = { EToastType::Toast_Default, EToastType::Toast_Negative, EToastType::Toast_SpellSummon_Epic };
    const auto shownCount = [&] { return int(popupManager->PopupStack().size()); };
    const auto isShown = [&](EPopupType type) {
        const auto& stack = popupManager->PopupStack();
        return std::any_of(stack.begin(), stack.end(), [&](const auto& popup) { return popup->PopupType == type; });
    };
    for (const uint64_t seed : { 1u, 2u, 3u, 4u }) {
        Engine::Random random(seed);
        int expectedClosed = opened->closed;
        for (int step = 0; step < 250; ++step) {
            const int roll = random.Range(0, 10);
            const EPopupType popupType = popupTypes[random.Range(0, 2)];
            const EToastType toastType = toastTypes[random.Range(0, 3)];
            if (roll < 2) {
                // Reopening a shown type closes it without telling its listeners.
                popupChannel->RequestPopupOpen(
                    popupType, Callback<void(Engine::Ref<PopupBase>)>(opened.Get(), &Opened::ListenedPopup));
            } else if (roll == 2 && shownCount() > 0) {
                const auto& stack = popupManager->PopupStack();
                const Engine::Ref<PopupBase> popup = stack[size_t(random.Range(0, int32_t(stack.size())))];
                ASSERT_FALSE(popup->CloseButtons().empty());
                popup->CloseButtons().at(0)->Click();
                ++expectedClosed;
            } else if (roll == 3) {
                expectedClosed += isShown(popupType) ? 1 : 0;
                popupChannel->RequestPopupClose(popupType);
            } else if (roll == 4) {
                expectedClosed += shownCount();
                popupChannel->AllPopupClose();
            } else if (roll < 7) {
                toastChannel->RequestToastOpen(toastType, "toast_boss_clear",
                    Callback<void(Engine::Ref<ToastBase>)>(opened.Get(), &Opened::Toast));
            } else if (roll == 7) {
                if (random.Range(0, 2) == 0)
                    toastChannel->AllToastClose();
                else
                    toastChannel->RequestToastClose(toastType);
            } else if (roll == 8) {
                expectedClosed += shownCount();
                cleaner->Clean();
                Engine::Object::DestroyPending();
            } else {
                Ticks(random.Range(1, 120));
            }
            Ticks(3);
            ASSERT_EQ(opened->closed, expectedClosed) << "seed " << seed << ", step " << step << ", roll " << roll;
            ASSERT_EQ(shownCount(), int(ActivePopupRegistry::Active().size())) << "seed " << seed << ", step " << step;
        }
        expectedClosed += shownCount();
        popupChannel->AllPopupClose();
        toastChannel->AllToastClose();
        Ticks(60 * 5);
        EXPECT_EQ(opened->closed, expectedClosed) << "seed " << seed;
        EXPECT_FALSE(popupChannel->HasActivePopup()) << "seed " << seed;
        EXPECT_TRUE(ActivePopupRegistry::Active().empty()) << "seed " << seed;
        EXPECT_FALSE(ActiveToastRegistry::HasActiveToast()) << "seed " << seed;
        EXPECT_EQ(toastManager->QueuedCount(), 0u) << "seed " << seed;
        for (int x = 1; x < 6; ++x)
            for (int y = 1; y < 10; ++y)
                EXPECT_TRUE(Engine::UI::EventSystem::RaycastAll({ x * 1080.0f / 6, y * 1920.0f / 10 }).empty())
                    << "seed " << seed << ": something still covers " << x << ", " << y;

        opened->popups.clear();
        popupChannel->RequestPopupOpen(EPopupType::Popup_CommonAlert,
            Callback<void(Engine::Ref<PopupBase>)>(opened.Get(), &Opened::ListenedPopup));
        Ticks(3);
        ASSERT_EQ(opened->popups.size(), 1u) << "seed " << seed;
        ASSERT_EQ(shownCount(), 1) << "seed " << seed;
        opened->popups[0]->CloseButtons().at(0)->Click();
        EXPECT_EQ(opened->closed, expectedClosed + 1) << "seed " << seed;
        Ticks(60);
    }
    EXPECT_EQ(errors, std::vector<std::string> {});
}

} // namespace Morvane::Template::Testing
