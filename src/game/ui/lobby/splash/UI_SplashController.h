#pragma once

#include "engine/base/Ref.h"
#include "engine/base/Task.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/Component.h"
#include "game/player/models/UserTutorialModel.h"
#include "game/tutorial/TutorialCollection.h"

#include <string>

namespace Morvane::Template {

class AddressableEventChannel;
class LocalizedLogo;
class ServiceEventChannel;
class UI_LoginPanelController;
class UI_SplashView;
class UserDataManager;

/// The visible part of the title scene: shows the start-up loading, hosts the login panel when the title flow asks
/// for a manual login, and once loading and both initialisations are done picks the first scene (the tutorial
/// match for a player before the tutorial's first checkpoint, else the lobby) and shows the start button.
class UI_SplashController final : public Engine::Component {
    FIELDS(UI_SplashController, _view, _localizedLogo, _loginPanel)

public:
    /// The developer option that skips the tutorial route: the tutorial model's own key, read through it.
    static constexpr const char* CheatTutorialSkipKey = UserTutorialModel::SkipPreferenceKey;
    static constexpr const char* EVENT_SPLASH_DATA_LOAD_START = "splash_data_load_start";
    static constexpr const char* EVENT_SPLASH_PUSH_NOTI_REQUEST = "splash_push_noti_request";
    static constexpr const char* EVENT_SPLASH_LOADING_COMPLETE = "splash_loading_complete";
    static constexpr const char* EVENT_SPLASH_TAP_TO_CONTINUE = "splash_tap_to_continue";
    static constexpr const char* KEY_IS_CLEAR_TUTORIAL = "is_clear_tutorial";

    void Initialize();
    void UpdateProgressBar(float value);
    void UpdateProgressText(int current, int max);
    void SetNextSceneName(const std::string& sceneName);
    void EnableSplashButton(bool enable);
    void EnableProgressBar(bool enable);

    void HandleLoadProgress(const int32_t& current, const int32_t& max);
    void HandleCompleteLoad();
    void HandleGlobalInitializeComplete();
    void HandleSceneInitializeComplete();
    void HandleLoginPanelRequired();
    void HandleStartButtonClicked();

    bool IsFirstPlay() const;
    void PrepareTutorialMatch();
    /// "{0:D0}%" of current × 100 / max in whole numbers; 0 % for a max of 0.
    static std::string FormatProgress(int current, int max);

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnStart() override;
    void OnDisable() override;

private:
    Engine::Task<> ReportDataLoadStartAsync();
    Engine::Task<> CompleteAsync();
    Engine::Task<> WaitForLoginAsync();
    bool IsTutorialRoute() const;
    /// An analytics event with "is_clear_tutorial", to the analytics and both attribution suites.
    void SendTutorialEvent(const char* name) const;

    Engine::Ref<UI_SplashView> _view;
    Engine::Ref<LocalizedLogo> _localizedLogo;
    Engine::Ref<UI_LoginPanelController> _loginPanel;
    Engine::Ref<AddressableEventChannel> _addressableEventChannel;
    Engine::Ref<ServiceEventChannel> _serviceEventChannel;
    Engine::Ref<UserDataManager> _userDataManager;
    /// Every step of the tutorial, read from the content at creation.
    TutorialCollection _tutorialCollection;
    bool _isGlobalInitializeComplete = false;
    bool _isSceneInitializeComplete = false;
    bool _isLoadingComplete = false;
};

} // namespace Morvane::Template
