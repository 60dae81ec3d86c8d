/*
 * Runs the splash screen from the loading bar to the point where the player can tap to continue.
 * Load progress comes from the addressable channel; once loading is complete, CompleteAsync waits
 * until both the global and the scene initialization have been reported. It then chooses between
 * the tutorial match and the lobby, prepares the player data for that route and enables the
 * button. A separate path shows the login panel on request and returns its response through the
 * service channel. Waits are tied to the component's destroy token, so they end quietly with the
 * screen.
 */
#include "game/ui/lobby/splash/UI_SplashController.h"

#include "engine/base/Waits.h"
#include "engine/scene/ComponentRegistry.h"
#include "game/battle/bots/BotMatchSession.h"
#include "game/core/channels/AddressableEventChannel.h"
#include "game/core/channels/ServiceEventChannel.h"
#include "game/core/events/EventHub.h"
#include "game/core/patterns/GlobalServiceLocator.h"
#include "game/matchmaking/PhotonMatchSession.h"
#include "game/player/UserDataManager.h"
#include "game/player/models/UserInGameModel.h"
#include "game/player/models/UserInfoModel.h"
#include "game/player/models/UserTutorialModel.h"
#include "game/services/IRemoteConfigService.h"
#include "game/services/analytics/EventLogSender.h"
#include "game/services/missions/IMissionService.h"
#include "game/services/notifications/LocalPushNotificationManager.h"
#include "game/tutorial/TutorialMatchSession.h"
#include "game/ui/account/UI_LoginPanelController.h"
#include "game/ui/lobby/splash/UI_SplashView.h"
#include "game/ui/toolkit/widget/LocalizedLogo.h"

#include <fmt/format.h>

namespace Morvane::Template {

REGISTER_COMPONENT(UI_SplashController);

void UI_SplashController::OnCreate()
{
    const Engine::Ref<EventHub> hub = EventHub::Instance();
    _addressableEventChannel = hub->GetEvent<AddressableEventChannel>();
    _serviceEventChannel = hub->GetEvent<ServiceEventChannel>();
    _userDataManager = GlobalServiceLocator::Instance().Get<UserDataManager>();
    _tutorialCollection = TutorialCollection::Load();
}

void UI_SplashController::OnEnable()
{
    if (_view)
        _view->OnStartButtonClicked.Subscribe(this, &UI_SplashController::HandleStartButtonClicked);
    if (_addressableEventChannel) {
        _addressableEventChannel->OnLoadProgress.Subscribe(this, &UI_SplashController::HandleLoadProgress);
        _addressableEventChannel->OnCompleteLoad.Subscribe(this, &UI_SplashController::HandleCompleteLoad);
    }
    if (_serviceEventChannel) {
        _serviceEventChannel->OnGlobalInitializeComplete.Subscribe(
            this, &UI_SplashController::HandleGlobalInitializeComplete);
        _serviceEventChannel->OnSceneInitializeComplete.Subscribe(
            this, &UI_SplashController::HandleSceneInitializeComplete);
        _serviceEventChannel->OnLoginPanelRequired.Subscribe(this, &UI_SplashController::HandleLoginPanelRequired);
    }
}

void UI_SplashController::OnDisable()
{
    if (_view)
        _view->OnStartButtonClicked.Unsubscribe(this, &UI_SplashController::HandleStartButtonClicked);
    if (_addressableEventChannel) {
        _addressableEventChannel->OnLoadProgress.Unsubscribe(this, &UI_SplashController::HandleLoadProgress);
        _addressableEventChannel->OnCompleteLoad.Unsubscribe(this, &UI_SplashController::HandleCompleteLoad);
    }
    if (_serviceEventChannel) {
        _serviceEventChannel->OnGlobalInitializeComplete.Unsubscribe(
            this, &UI_SplashController::HandleGlobalInitializeComplete);
        _serviceEventChannel->OnSceneInitializeComplete.Unsubscribe(
            this, &UI_SplashController::HandleSceneInitializeComplete);
        _serviceEventChannel->OnLoginPanelRequired.Unsubscribe(this, &UI_SplashController::HandleLoginPanelRequired);
    }
}

void UI_SplashController::OnStart()
{
    Initialize();
}

// Puts the screen in its starting state, then catches up with loading that began before this
// component subscribed.
void UI_SplashController::Initialize()
{
    ReportDataLoadStartAsync().Forget();
    // Must be cleared before the catch-up below, since HandleCompleteLoad and HandleLoadProgress
    // both return early while it is set.
    _isLoadingComplete = false;
    EnableSplashButton(false);
    EnableProgressBar(true);
    UpdateProgressBar(0);
    // A maximum of 1 gives "0%".
    UpdateProgressText(0, 1);
    if (!_addressableEventChannel)
        return;
    // Events raised before OnEnable were missed, so the channel's stored state is replayed:
    // completion if it has finished, otherwise the latest count.
    if (_addressableEventChannel->IsLoadComplete)
        HandleCompleteLoad();
    else if (_addressableEventChannel->TotalCount > 0)
        HandleLoadProgress(_addressableEventChannel->CurrentCount, _addressableEventChannel->TotalCount);
}

// Holds the analytics event back until the remote config has been fetched. The service is looked
// up again on each check, so it may be registered after the wait has begun.
Engine::Task<> UI_SplashController::ReportDataLoadStartAsync()
{
    try {
        co_await Engine::WaitUntil(
            [] {
                const Engine::Ref<IRemoteConfigService> remote
                    = GlobalServiceLocator::Instance().Get<IRemoteConfigService>();
                return remote && remote->IsRemoteConfigFetched();
            },
            DestroyToken());
        EventLogSender::SendLog(EVENT_SPLASH_DATA_LOAD_START, nullptr, true);
    } catch (const Engine::OperationCanceled&) {
    }
}

std::string UI_SplashController::FormatProgress(int current, int max)
{
    // Widening before the multiplication keeps large counts from overflowing int, and the division
    // rounds down: 2 of 3 gives 66%. A maximum of 0 gives 0% instead of a division by zero.
    const long long percent = max == 0 ? 0 : static_cast<long long>(current) * 100 / max;
    return fmt::format("{}%", percent);
}

void UI_SplashController::UpdateProgressBar(float value)
{
    if (_view)
        _view->UpdateProgressBar(value);
}

void UI_SplashController::UpdateProgressText(int current, int max)
{
    if (_view)
        _view->UpdateProgressText(FormatProgress(current, max));
}

void UI_SplashController::SetNextSceneName(const std::string& sceneName)
{
    if (_view)
        _view->SetNextSceneName(sceneName);
}

void UI_SplashController::EnableSplashButton(bool enable)
{
    if (_view)
        _view->EnableSceneButton(enable);
}

void UI_SplashController::EnableProgressBar(bool enable)
{
    if (_view)
        _view->EnableProgressBar(enable);
}

void UI_SplashController::HandleLoadProgress(const int32_t& current, const int32_t& max)
{
    // Progress that arrives after completion is dropped, so the bar does not fall back from full.
    if (max <= 0 || _isLoadingComplete)
        return;
    UpdateProgressBar(static_cast<float>(current) / static_cast<float>(max));
    UpdateProgressText(current, max);
}

void UI_SplashController::HandleCompleteLoad()
{
    // Completion can come both from the replay in Initialize and from the channel's event. The
    // guard keeps CompleteAsync from being started twice.
    if (_isLoadingComplete)
        return;
    _isLoadingComplete = true;
    UpdateProgressBar(1);
    UpdateProgressText(1, 1);
    CompleteAsync().Forget();
}

// Only records the fact; the wait in CompleteAsync picks it up, so the two initializations and the
// load may finish in any order.
void UI_SplashController::HandleGlobalInitializeComplete()
{
    _isGlobalInitializeComplete = true;
}

void UI_SplashController::HandleSceneInitializeComplete()
{
    _isSceneInitializeComplete = true;
    if (_localizedLogo)
        _localizedLogo->UpdateLogo();
}

// Answers false without a user data manager, so a true result guarantees one and lets the caller
// use it unchecked.
bool UI_SplashController::IsFirstPlay() const
{
    return _userDataManager && !_userDataManager->UserInfoModel()->FirstPlayDone();
}

bool UI_SplashController::IsTutorialRoute() const
{
    if (!_userDataManager || _userDataManager->UserTutorialModel()->IsClearOrSkipped())
        return false;
    // Without a checkpoint the collection answers -1, and no index lies below it.
    return _userDataManager->UserTutorialModel()->TutorialIndex() < _tutorialCollection.GetFirstCheckpointStepIndex();
}

// The steps run in a fixed order: wait, choose the route, adjust the player data, name the next
// scene, and only then open the button.
Engine::Task<> UI_SplashController::CompleteAsync()
{
    try {
        co_await Engine::WaitUntil(
            [this] { return _isGlobalInitializeComplete && _isSceneInitializeComplete; }, DestroyToken());
        // Fetched again so that a manager registered after OnCreate is picked up.
        _userDataManager = GlobalServiceLocator::Instance().Get<UserDataManager>();
        // Decided once and kept, because the reset below acts on the same user data and must not
        // change the route halfway. A true value also implies that the manager exists.
        const bool tutorialRoute = IsTutorialRoute();
        if (tutorialRoute) {
            // Stored data is reset for the tutorial route before the login score and the
            // first-play flag are written, so that the reset cannot undo them.
            _userDataManager->ResetData();
            if (const auto missions = GlobalServiceLocator::Instance().Get<IMissionService>())
                missions->AccumulateLoginScore();
        }
        if (IsFirstPlay())
            _userDataManager->UserInfoModel()->SetFirstPlayDone(true);
        if (tutorialRoute)
            PrepareTutorialMatch();
        // The scene name is set before the button is enabled, so a tap has a destination.
        SetNextSceneName(tutorialRoute ? "3_Game" : "2_Lobby");
        EnableProgressBar(false);
        EnableSplashButton(true);
        SendTutorialEvent(EVENT_SPLASH_PUSH_NOTI_REQUEST);
        if (const auto notifications = GlobalServiceLocator::Instance().Get<INotificationService>())
            notifications->RequestPermissionAndScheduleAsync().Forget();
        SendTutorialEvent(EVENT_SPLASH_LOADING_COMPLETE);
    } catch (const Engine::OperationCanceled&) {
    }
}

// Leaves the tutorial session as the one in force by clearing the bot and Photon sessions before
// activating it.
void UI_SplashController::PrepareTutorialMatch()
{
    BotMatchSession::Clear();
    PhotonMatchSession::Clear();
    TutorialMatchSession::SetActive();
    if (!_userDataManager)
        return;
    _userDataManager->UserInGameModel()->ResetData();
    // Comes after the reset, which could otherwise overwrite the difficulty.
    _userDataManager->UserInGameModel()->SetDifficulty(EDifficultyLevel::Tutorial);
}

void UI_SplashController::SendTutorialEvent(const char* name) const
{
    AnalyticsAttributes attributes;
    // Without a user data manager the attribute is reported as false.
    attributes.InsertOrAssign(KEY_IS_CLEAR_TUTORIAL,
        AnalyticsValue(_userDataManager && _userDataManager->UserTutorialModel()->IsTutorialClear()));
    EventLogSender::SendLog(name, attributes, true);
}

// Only reports the tap; the view already holds the next scene's name.
void UI_SplashController::HandleStartButtonClicked()
{
    SendTutorialEvent(EVENT_SPLASH_TAP_TO_CONTINUE);
}

void UI_SplashController::HandleLoginPanelRequired()
{
    WaitForLoginAsync().Forget();
}

Engine::Task<> UI_SplashController::WaitForLoginAsync()
{
    // Without a login panel nothing is reported back to the service channel.
    if (!_loginPanel)
        co_return;
    try {
        // The response goes back on the channel that asked for the panel. If the screen is
        // destroyed first, the wait is cancelled and no completion is sent.
        const auto response = co_await _loginPanel->WaitForLoginAsync(DestroyToken());
        if (_serviceEventChannel)
            _serviceEventChannel->LoginPanelCompleted(response);
    } catch (const Engine::OperationCanceled&) {
    }
}

} // namespace Morvane::Template
