#include "ToolkitFixture.h"
#include "engine/base/Random.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "game/scenes/SceneCleaner.h"
#include "game/ui/toolkit/popup/PopupBase.h"
#include "game/ui/toolkit/toast/ToastBase.h"

#include <gtest/gtest.h>
#include <map>
#include <string>
#include <vector>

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

/// A screen of the scene being left that opens popups and listens to their closing; it dies with its scene.
class ScreenListener final : public Engine::Component {
public:
    FIELDS(ScreenListener)
    void ListenedPopup(Engine::Ref<PopupBase> popup)
    {
        popup->OnClosePopup.Unsubscribe(this, &ScreenListener::Closed);
        popup->OnClosePopup.Subscribe(this, &ScreenListener::Closed);
    }
    void Closed() { ++closed; }
    int closed = 0;
};

/// Builds a scene of one screen that listens to popups.
Engine::Task<> AddScreen(Engine::Ref<Engine::Scene> scene)
{
    scene->CreateRoot("screen")->AddComponent<ScreenListener>();
    co_return;
}

/// Popups and toasts opened, closed by button, by type, all at once and by a scene change, in a seeded random order.
/// After every step each shown popup has one dimmer and nothing else dims, every listener of the channels, the close
/// buttons and the closings is there once, and every closing of a shown popup tells its listener exactly once; once
/// everything is closed nothing is left open, queued or covering the screen, and a popup opens again as one copy.
/// A scene change goes as the game's does: the next scene loads, the one left unloads with the screens that listen
/// to open popups, and the next scene's start closes everything.
TEST_F(SceneChangeTest, PopupsAndToastsInAnyOrderLeaveNoCoverAndNoDoubledListener)
{
    constexpr EPopupType popupTypes[] = { EPopupType::Popup_CommonAlert, EPopupType::Popup_CommonAlert02 };
    constexpr EToastType toastTypes[]
        = { EToastType::Toast_Default, EToastType::Toast_Negative, EToastType::Toast_SpellSummon_Epic };
    // The services, popups and toasts stay across scenes, as the base scene's do in the game.
    for (const auto& root : Engine::SceneManager::ActiveScene().Roots())
        Engine::SceneManager::KeepAcrossScenes(*root);
    const auto addScreen = [](Engine::Ref<Engine::Scene> scene) { return AddScreen(std::move(scene)); };
    Engine::SceneManager::RegisterScene("SceneA", addScreen);
    Engine::SceneManager::RegisterScene("SceneB", addScreen);
    Finish(Engine::SceneManager::LoadAsync("SceneA", Engine::LoadMode::Single));
    int scenesLoaded = 1;
    const auto screen = [] { return Engine::SceneManager::FindObjectOfType<ScreenListener>(); };

    const auto shownCount = [&] { return int(popupManager->PopupStack().size()); };
    const auto isShown = [&](EPopupType type) {
        const auto& stack = popupManager->PopupStack();
        return std::any_of(stack.begin(), stack.end(), [&](const auto& popup) { return popup->PopupType == type; });
    };
    const auto channelListeners = [&] {
        return std::vector<size_t> { popupChannel->OnPopupOpen.Count(), popupChannel->OnPopupClose.Count(),
            popupChannel->OnAllPopupClose.Count(), popupChannel->OnRecentPopupClose.Count(),
            toastChannel->OnToastOpen.Count(), toastChannel->OnToastClose.Count(),
            toastChannel->OnAllToastClose.Count(), toastChannel->OnToastSuppressSet.Count() };
    };
    const std::vector<size_t> channelsAtStart = channelListeners();
    // The listeners of each button of a shown popup or toast, by its kind and path, as it first showed: a later
    // showing, also of a fresh copy after a scene change, has the same.
    std::map<std::string, size_t> buttonListeners;
    const auto checkButtons = [&](const Engine::Node& root, const std::string& kind) {
        for (const auto& button : root.GetComponentsInChildren<Engine::UI::Button>()) {
            std::string key = kind;
            for (const Engine::Node* node = &button->GetNode(); node && node != &root; node = node->PeekParent())
                key += "/" + node->Name();
            const auto [known, isNew] = buttonListeners.emplace(key, button->Clicked().Count());
            EXPECT_EQ(button->Clicked().Count(), known->second) << key;
        }
    };
    const auto checkSettled = [&](const std::string& where) {
        int dimmers = 0;
        for (const auto& blocker : popupManager->GetNode().GetComponentsInChildren<Engine::UI::InputBlocker>())
            dimmers += blocker->GetNode().Name() == "dimmer" ? 1 : 0;
        EXPECT_EQ(dimmers, shownCount()) << where << ": one dimmer a shown popup";
        EXPECT_EQ(shownCount(), int(ActivePopupRegistry::Active().size())) << where;
        EXPECT_EQ(channelListeners(), channelsAtStart) << where << ": the channels' listeners";
        for (const auto& popup : popupManager->PopupStack()) {
            EXPECT_LE(popup->OnClosePopup.Count(), 1u) << where << ": listeners of a closing";
            checkButtons(popup->GetNode(), std::string(*Engine::EnumName(popup->PopupType)));
        }
        for (const auto& toast : toastManager->GetNode().GetComponentsInChildren<ToastBase>())
            checkButtons(toast->GetNode(), toast->ToastKey());
    };

    std::map<EPopupType, bool> heardByScreen; // whom a shown popup tells of its closing
    int heardByOpened = opened->closed;
    const auto closing = [&](EPopupType type, int& screenClosings) {
        if (heardByScreen[type])
            ++screenClosings;
        else
            ++heardByOpened;
    };
    for (const uint64_t seed : { 1u, 2u, 3u, 4u }) {
        Engine::Random random(seed);
        for (int step = 0; step < 250; ++step) {
            const int roll = random.Range(0, 10);
            const EPopupType popupType = popupTypes[random.Range(0, 2)];
            const EToastType toastType = toastTypes[random.Range(0, 3)];
            const Engine::Ref<ScreenListener> listener = screen();
            int screenClosings = listener ? listener->closed : 0;
            if (roll < 2) {
                // Reopening a shown type closes it without telling its listeners; a screen or the kept listener
                // hears of the new showing's closing.
                const bool byScreen = listener && random.Range(0, 2) == 0;
                if (byScreen)
                    popupChannel->RequestPopupOpen(popupType,
                        Callback<void(Engine::Ref<PopupBase>)>(listener.Get(), &ScreenListener::ListenedPopup));
                else
                    popupChannel->RequestPopupOpen(
                        popupType, Callback<void(Engine::Ref<PopupBase>)>(opened.Get(), &Opened::ListenedPopup));
                heardByScreen[popupType] = byScreen;
            } else if (roll == 2 && shownCount() > 0) {
                const auto& stack = popupManager->PopupStack();
                const Engine::Ref<PopupBase> popup = stack[size_t(random.Range(0, int32_t(stack.size())))];
                ASSERT_FALSE(popup->CloseButtons().empty());
                closing(popup->PopupType, screenClosings);
                popup->CloseButtons().at(0)->Click();
            } else if (roll == 3) {
                if (isShown(popupType))
                    closing(popupType, screenClosings);
                popupChannel->RequestPopupClose(popupType);
            } else if (roll == 4) {
                for (const auto& popup : popupManager->PopupStack())
                    closing(popup->PopupType, screenClosings);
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
                // The screens of the scene left die before the next scene's start closes the popups they heard.
                for (const auto& popup : popupManager->PopupStack())
                    if (!heardByScreen[popup->PopupType])
                        ++heardByOpened;
                Finish(Engine::SceneManager::LoadAsync(
                    ++scenesLoaded % 2 == 0 ? "SceneB" : "SceneA", Engine::LoadMode::Single));
                ASSERT_FALSE(listener) << "the screen died with its scene";
                cleaner->Clean();
                Engine::Object::DestroyPending();
            } else {
                Ticks(random.Range(1, 120));
            }
            Ticks(3);
            const std::string where
                = "seed " + std::to_string(seed) + ", step " + std::to_string(step) + ", roll " + std::to_string(roll);
            ASSERT_EQ(opened->closed, heardByOpened) << where;
            if (listener)
                ASSERT_EQ(listener->closed, screenClosings) << where;
            checkSettled(where);
            if (HasFailure())
                return;
        }
        for (const auto& popup : popupManager->PopupStack())
            if (!heardByScreen[popup->PopupType])
                ++heardByOpened;
        popupChannel->AllPopupClose();
        toastChannel->AllToastClose();
        Ticks(60 * 5);
        EXPECT_EQ(opened->closed, heardByOpened) << "seed " << seed;
        EXPECT_FALSE(popupChannel->HasActivePopup()) << "seed " << seed;
        EXPECT_TRUE(ActivePopupRegistry::Active().empty()) << "seed " << seed;
        EXPECT_FALSE(ActiveToastRegistry::HasActiveToast()) << "seed " << seed;
        EXPECT_EQ(toastManager->QueuedCount(), 0u) << "seed " << seed;
        checkSettled("seed " + std::to_string(seed) + ", all closed");
        for (int x = 1; x < 6; ++x)
            for (int y = 1; y < 10; ++y)
                EXPECT_TRUE(Engine::UI::EventSystem::RaycastAll({ x * 1080.0f / 6, y * 1920.0f / 10 }).empty())
                    << "seed " << seed << ": something still covers " << x << ", " << y;

        opened->popups.clear();
        popupChannel->RequestPopupOpen(EPopupType::Popup_CommonAlert,
            Callback<void(Engine::Ref<PopupBase>)>(opened.Get(), &Opened::ListenedPopup));
        heardByScreen[EPopupType::Popup_CommonAlert] = false;
        Ticks(3);
        ASSERT_EQ(opened->popups.size(), 1u) << "seed " << seed;
        ASSERT_EQ(shownCount(), 1) << "seed " << seed;
        opened->popups[0]->CloseButtons().at(0)->Click();
        EXPECT_EQ(opened->closed, ++heardByOpened) << "seed " << seed;
        Ticks(60);
    }
    EXPECT_EQ(errors, std::vector<std::string> {});
}

} // namespace Morvane::Template::Testing
