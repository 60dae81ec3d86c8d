/*
 * Runs the title's start-up as one coroutine, started by the global-initialise event: it loads the
 * configuration object, waits for the remote configuration, passes the version check, logs in,
 * brings in tables and saved data, and hands over to the base initialiser before the refund gate.
 * The login panel answers through a second event; a flag and an optional member carry that answer
 * into the suspended coroutine. The order matters, because the repairs and season steps work on
 * the loaded documents. An exception ends the flow early, and the stage it came from decides
 * whether completion is still announced.
 */
#include "game/scenes/SceneInitializer_Title.h"

#include "engine/base/Waits.h"
#include "engine/device/DataFolder.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"
#include "engine/scene/Template.h"
#include "game/backend/account/AccountLoginService.h"
#include "game/backend/account/LinkAccountDataReader.h"
#include "game/backend/account/ServerMy.h"
#include "game/backend/account/ServerWaitingPopupScope.h"
#include "game/backend/api/CX.h"
#include "game/core/RLog.h"
#include "game/core/channels/ServiceEventChannel.h"
#include "game/core/events/EventHub.h"
#include "game/core/localize/ILocalizationService.h"
#include "game/core/localize/LocalizationDictionary.h"
#include "game/core/patterns/GlobalServiceLocator.h"
#include "game/core/resource/IPrefabService.h"
#include "game/player/UserDataManager.h"
#include "game/player/journals/EntryFeeChargeLedger.h"
#include "game/player/models/UserInfoModel.h"
#include "game/scenes/StartFailure.h"
#include "game/services/AppConfiguration.h"
#include "game/services/IRemoteConfigService.h"
#include "game/services/IServerStatusService.h"
#include "game/services/events/IHeroSkinPassService.h"
#include "game/services/events/INewbieSevenMissionService.h"
#include "game/services/events/ISeasonSkinEventService.h"
#include "game/services/events/ISpecialEventService.h"
#include "game/services/events/ITripleSevenEventService.h"
#include "game/services/missions/IMissionService.h"
#include "game/store/IIAPService.h"
#include "game/store/IRefundRestoreService.h"
#include "game/tables/ISpecDataService.h"
#include "game/tables/balance/BalanceDataSyncService.h"

#include <fmt/format.h>

namespace Morvane::Template {

REGISTER_COMPONENT(SceneInitializer_Title);

namespace {

constexpr const char* LogTag = "SceneInitializer_Title";

// typeid on the reference gives the thrown type, not the caught base, so the log tells apart
// errors with the same text.
std::string Describe(const std::exception& error)
{
    return fmt::format("{}: {}", Engine::Detail::TypeName(typeid(error)), error.what());
}

} // namespace

void SceneInitializer_Title::OnCreate()
{
    // Fetched before the base creation code runs, so the channel is already in place for whatever
    // that code triggers.
    _serviceEventChannel = EventHub::Instance()->GetEvent<ServiceEventChannel>();
    SceneInitializer_Base::OnCreate();
}

void SceneInitializer_Title::OnEnable()
{
    // Without a channel there is nothing to subscribe to, and the flow is not started from here.
    if (!_serviceEventChannel)
        return;
    _serviceEventChannel->OnGlobalInitializeComplete.Subscribe(
        this, &SceneInitializer_Title::HandleGlobalInitializeComplete);
    _serviceEventChannel->OnLoginPanelCompleted.Subscribe(this, &SceneInitializer_Title::HandleLoginPanelCompleted);
}

void SceneInitializer_Title::OnDisable()
{
    if (!_serviceEventChannel)
        return;
    _serviceEventChannel->OnGlobalInitializeComplete.Unsubscribe(
        this, &SceneInitializer_Title::HandleGlobalInitializeComplete);
    _serviceEventChannel->OnLoginPanelCompleted.Unsubscribe(this, &SceneInitializer_Title::HandleLoginPanelCompleted);
}

void SceneInitializer_Title::HandleGlobalInitializeComplete()
{
    // Nobody awaits this run, so RunFlowAsync has to handle its own cancellation and standard
    // exceptions.
    Initialize().Forget();
}

void SceneInitializer_Title::HandleLoginPanelCompleted(const LoginEnvelope& response)
{
    // An answer that arrives while no wait is open is dropped, so it cannot satisfy a later one.
    // If two arrive before the wait resumes, the later one wins.
    if (_isWaitingForLoginPanel)
        _loginPanelResponse = response;
}

Engine::Task<> SceneInitializer_Title::Initialize()
{
    co_await RunFlowAsync();
}

Engine::Task<> SceneInitializer_Title::RunFlowAsync()
{
    // True only while a gate is being awaited. An exception skips the line that resets it, so the
    // catch block can read where it came from: one from the version check leaves it true and
    // blocks entry, one from the login finds it false and lets completion through.
    bool inGate = false;
    bool suppressComplete = false;
    try {
        GlobalServiceLocator& global = GlobalServiceLocator::Instance();
        co_await LoadAppConfigurationAsync();

        const Engine::Ref<IRemoteConfigService> remoteConfig = global.Get<IRemoteConfigService>();
        // The lambda holds its own reference to the service, and the wait has no time limit: it
        // ends with the fetch or with this component's destruction.
        co_await Engine::WaitUntil(
            [remoteConfig] { return remoteConfig && remoteConfig->IsRemoteConfigFetched(); }, DestroyToken());

        inGate = true;
        if (const Engine::Ref<IServerStatusService> serverStatus = global.Get<IServerStatusService>())
            co_await serverStatus->CheckVersionAsync();
        inGate = false;

        co_await LoginAsync();
        {
            // Lives to the end of the block, so one waiting scope covers both the table sync and
            // the loading of the player's data.
            const ServerWaitingPopupScope waiting;
            const Engine::Ref<ISpecDataService> specData = global.Get<ISpecDataService>();
            const Engine::Ref<ILocalizationService> localization = global.Get<ILocalizationService>();
            const Engine::Owned<BalanceDataSyncService> balanceSync
                = Engine::New<BalanceDataSyncService>(specData->Manager(), Engine::DataFolder::Current(),
                    localization ? localization->Dictionary() : Engine::Ref<LocalizationDictionary>());
            co_await balanceSync->SyncAsync(DestroyToken());
            co_await LoadUserDataAsync();
        }

        const Engine::Ref<UserDataManager> userData = global.Get<UserDataManager>();
        // ServerMy is read only after the login, and the date is set after the saved documents
        // were applied to the same user data.
        userData->UserInfoModel()->ApplyServerCreatedDate(ServerMy::Info().CreatedAt);
        if (_appConfiguration)
            _appConfiguration->ApplyServerLanguage(ServerMy::Info().Language());
        userData->EnsureTutorialClearConsistency();
        userData->EnsureDefaultProfileEquipped();
        userData->EntryFeeChargeLedger()->ReconcileAfterServerLoad();
        // The services from here on are optional: one that is not registered is skipped without
        // ending the flow.
        if (const auto newbie = global.Get<INewbieSevenMissionService>())
            newbie->NotifyUserDataLoaded();
        if (const auto tripleSeven = global.Get<ITripleSevenEventService>())
            tripleSeven->NotifyUserDataLoaded();
        // The event seasons were applied over the empty records at start-up; the loaded progress may belong to
        // another season.
        if (const auto seasonSkin = global.Get<ISeasonSkinEventService>())
            seasonSkin->EnsureSeasonApplied();
        if (const auto specialEvent = global.Get<ISpecialEventService>())
            specialEvent->EnsureSeasonApplied();
        if (const auto heroSkinPass = global.Get<IHeroSkinPassService>())
            heroSkinPass->EnsureSeasonApplied();
        if (const auto missions = global.Get<IMissionService>())
            missions->AccumulateLoginScore();

        // The qualified call matters: a plain Initialize() would reach this class's override and
        // start the whole flow again.
        co_await SceneInitializer_Base::Initialize();

        if (const Engine::Ref<IIAPService> store = global.Get<IIAPService>())
            store->ProcessPendingPurchases();
        inGate = true;
        if (const Engine::Ref<IRefundRestoreService> refunds = global.Get<IRefundRestoreService>())
            co_await refunds->RunGateAsync(DestroyToken());
        inGate = false;
    } catch (const Engine::OperationCanceled&) {
    } catch (const std::exception& error) {
        RLog::LogError(fmt::format("Title 초기화 중 예외(씬 전환은 계속 진행): {}", Describe(error)), LogTag);
        // Still set only if the exception left a gate's await.
        if (inGate) {
            suppressComplete = true;
            RLog::LogError("게이트 단계 예외 - 게임 진입을 차단합니다", LogTag);
        }
    }
    // Reached after success and after a failure outside the gates alike, since the catch blocks do
    // not rethrow.
    if (!suppressComplete && _serviceEventChannel)
        _serviceEventChannel->SceneInitializeComplete();
}

Engine::Task<> SceneInitializer_Title::LoadAppConfigurationAsync()
{
    _prefabService = GlobalServiceLocator::Instance().Get<IPrefabService>();
    const std::shared_ptr<const Engine::Template> prefab = co_await _prefabService->LoadAsync(AppConfigurationKey);
    if (!prefab) {
        // It sets up the texts among others: without it the title's start button showed a blank label.
        EndForDamagedTemplate({ "start_failure_part_configuration" }, AppConfigurationKey);
        // Leaves RunFlowAsync's try block at its first step, so neither the version check nor the
        // login is attempted.
        throw std::runtime_error(fmt::format("no object template \"{}\"", AppConfigurationKey));
    }
    const Engine::TemplateInstance instance = prefab->Instantiate(NodeRef());
    // If the instance has no root or the root lacks the component, the reference stays empty; that
    // is why the later uses test it.
    if (instance.root)
        _appConfiguration = instance.root->GetComponent<AppConfiguration>();
    // The texts are set up here, ahead of the login; the object's own Initialize runs separately
    // from InitializeService.
    if (_appConfiguration)
        _appConfiguration->SetupLocalization();
}

Engine::Task<> SceneInitializer_Title::InitializeService()
{
    if (_appConfiguration)
        co_await _appConfiguration->Initialize();
}

Engine::Task<> SceneInitializer_Title::LoginAsync()
{
    const Engine::Owned<AccountLoginService> login = Engine::New<AccountLoginService>();
    std::optional<LoginEnvelope> response;
    {
        // The inner block ends this scope before the panel is requested, so the waiting popup's
        // scope does not span the player's input.
        const ServerWaitingPopupScope waiting;
        response = co_await login->TryAutoLoginAsync(LoginDeviceIdConfig::GetDeviceId(), DestroyToken());
    }
    // An empty result means the automatic login gave no answer to go on with, so the player has to
    // use the panel. The flow does not continue until one has been received.
    if (!response)
        co_await WaitForLoginPanelAsync();
}

Engine::Task<SceneInitializer_Title::LoginEnvelope> SceneInitializer_Title::WaitForLoginPanelAsync()
{
    // Clearing the old answer and opening the wait both come before the request is raised. A
    // listener that answers at once, inside LoginPanelRequired, is then kept; with the reset
    // placed after the request, that answer would be lost and the wait would not end.
    _loginPanelResponse.reset();
    _isWaitingForLoginPanel = true;
    try {
        if (_serviceEventChannel)
            _serviceEventChannel->LoginPanelRequired();
        co_await Engine::WaitUntil([this] { return _loginPanelResponse.has_value(); }, DestroyToken());
    } catch (...) {
        // Cancellation passes through here too. Closing the wait makes the handler ignore answers
        // that come afterwards.
        _isWaitingForLoginPanel = false;
        throw;
    }
    _isWaitingForLoginPanel = false;
    co_return *_loginPanelResponse;
}

Engine::Task<> SceneInitializer_Title::LoadUserDataAsync()
{
    // Retries without a limit, because the steps after it need the player's data. Only an accepted
    // answer or an exception, such as cancellation, leaves the loop. Three refused answers, for
    // example, add 3 x 2.0 = 6 seconds of delay before the fourth request.
    while (true) {
        const CavrixResponse<std::vector<CX::GameDataLoadAllResponseItem>> answer
            = co_await CX::GameData::LoadAll(DestroyToken());
        if (answer.isRspOK()) {
            GlobalServiceLocator::Instance().Get<UserDataManager>()->ApplyServerDocuments(answer.Data);
            co_return;
        }
        co_await Engine::Delay(LoadRetrySeconds, DestroyToken());
    }
}

} // namespace Morvane::Template
