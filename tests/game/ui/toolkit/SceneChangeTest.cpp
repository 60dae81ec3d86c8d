#include "ToolkitFixture.h"
#include "game/scenes/SceneCleaner.h"
#include "game/ui/toolkit/popup/PopupBase.h"
#include "game/ui/toolkit/toast/ToastBase.h"

#include <gtest/gtest.h>

namespace Morvane::Template::Testing {

class Opened final : public Engine::Object {
public:
    void Popup(Engine::Ref<PopupBase> popup) { popups.push_back(std::move(popup)); }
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
            { EToastType::Toast_Default, EToastType::Toast_Negative, EToastType::Toast_SpellSummon_Epic })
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

} // namespace Morvane::Template::Testing
