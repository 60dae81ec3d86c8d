/*
 * Brings the game from an empty window to the point where the title may start. `StartGame` stores
 * the content root, points the engine libraries at it and loads the base scene; the component
 * created there then runs three phases in `StartUpAsync`: process configuration, registration,
 * initialisation. Registration fills the service locator before a service is initialised, because
 * later steps look some of them up there. Initialisation awaits its steps in a fixed order, as
 * many take the results of earlier ones. A cancellation token, cancelled in `OnDestroy`, ties
 * start-up and the frame-rate loop to the component's life.
 */
#include "game/scenes/ServiceInitializer.h"

#include "engine/animation/AnimationClip.h"
#include "engine/base/Waits.h"
#include "engine/device/Application.h"
#include "engine/device/DataFolder.h"
#include "engine/render/SpriteAtlasAsset.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Template.h"
#include "engine/tween/TweenManager.h"
#include "game/backend/Cavrix.h"
#include "game/backend/account/NoticeAlertService.h"
#include "game/backend/account/ServerMy.h"
#include "game/battle/projectiles/PhysicsLayers.h"
#include "game/battle/rules/economy/InGameSpellWeightSetting.h"
#include "game/battle/rules/stats/IdleRelicStatReader.h"
#include "game/battle/rules/stats/StatCalculator.h"
#include "game/core/Crypto.h"
#include "game/core/PlatformUtil.h"
#include "game/core/RLog.h"
#include "game/core/channels/ServiceEventChannel.h"
#include "game/core/effects/EffectManager.h"
#include "game/core/effects/EffectSetting.h"
#include "game/core/events/EventChannelManager.h"
#include "game/core/events/EventHub.h"
#include "game/core/localize/LocalizationDictionary.h"
#include "game/core/localize/LocalizationService.h"
#include "game/core/localize/LocalizationSetting.h"
#include "game/core/localize/LocalizedFontManager.h"
#include "game/core/patterns/GlobalServiceLocator.h"
#include "game/core/resource/AddressableLoader.h"
#include "game/core/resource/AddressableManager.h"
#include "game/core/resource/PoolManager.h"
#include "game/core/resource/PrefabManager.h"
#include "game/core/resource/TextureManager.h"
#include "game/core/sound/SoundManager.h"
#include "game/core/sound/SoundSetting.h"
#include "game/idle/IdleInGameUpgradeService.h"
#include "game/idle/IdlePassService.h"
#include "game/idle/IdlePatrolService.h"
#include "game/idle/IdlePremiumService.h"
#include "game/idle/IdleRankScoreCalculator.h"
#include "game/idle/IdleRankSubmitService.h"
#include "game/idle/IdleSeasonResultService.h"
#include "game/idle/IdleSeasonService.h"
#include "game/idle/IdleStartCurrencyGranter.h"
#include "game/idle/IdleWallet.h"
#include "game/idle/IdleWaveReachRewardService.h"
#include "game/idle/IdleWaveRewardService.h"
#include "game/idle/cards/IdleCardService.h"
#include "game/idle/growth/IdleGachaService.h"
#include "game/idle/growth/IdleGachaTable.h"
#include "game/idle/growth/IdleGrowthPool.h"
#include "game/idle/growth/IdleGrowthService.h"
#include "game/idle/growth/IdleUnityRandom.h"
#include "game/player/UserDataManager.h"
#include "game/player/journals/PendingResultCipher.h"
#include "game/scenes/SceneLoadManager.h"
#include "game/scenes/StartFailure.h"
#include "game/services/FirebaseRemoteConfigManager.h"
#include "game/services/RewardManager.h"
#include "game/services/SaveManager.h"
#include "game/services/ServerStatusManager.h"
#include "game/services/TimeManager.h"
#include "game/services/TimeScaleManager.h"
#include "game/services/analytics/AirBridgeManager.h"
#include "game/services/analytics/CurrencyLoggers.h"
#include "game/services/analytics/FirebaseBridges.h"
#include "game/services/analytics/SingularManager.h"
#include "game/services/content/ContentManager.h"
#include "game/services/events/HeroSkinPassManager.h"
#include "game/services/events/NewbieSevenMissionManager.h"
#include "game/services/events/SeasonSkinEventManager.h"
#include "game/services/events/SpecialEventManager.h"
#include "game/services/events/TripleSevenEventManager.h"
#include "game/services/missions/MissionManager.h"
#include "game/services/notifications/LocalPushNotificationManager.h"
#include "game/services/packages/ConditionalPackageManager.h"
#include "game/services/passes/MagicPassService.h"
#include "game/services/passes/MembershipManager.h"
#include "game/services/pvp/PvPSeasonProvider.h"
#include "game/services/pvp/PvPServiceEndSchedule.h"
#include "game/services/review/ReviewPrompt.h"
#include "game/services/seasons/ElementalSeasonProvider.h"
#include "game/services/seasons/RankSeasonProvider.h"
#include "game/services/shop/RandomBoxService.h"
#include "game/services/shop/ShopPurchaseService.h"
#include "game/services/traits/TraitService.h"
#include "game/store/IAPManager.h"
#include "game/store/PurchaseManager.h"
#include "game/store/RefundRestoreManager.h"
#include "game/tables/SpecDataManager.h"
#include "game/tables/SpecDataService.h"
#include "game/tables/idle/IdleCardSetting.h"
#include "game/ui/idle/IdleTowerVisualTable.h"
#include "game/ui/toolkit/reddot/RedDotCollector.h"
#include "game/ui/toolkit/reddot/RedDotGraph.h"

#include <fmt/format.h>

namespace Morvane::Template {

REGISTER_COMPONENT(ServiceInitializer);

namespace {

// Both capacities are plain `size_t` values handed to `SetCapacity` in this order, tweens first.
// Swapping them would still compile, so keep the order when changing one.
constexpr size_t TweenCapacity = 500;
constexpr size_t SequenceCapacity = 200;
constexpr const char* LogTag = "ServiceInitializer";
/// The preference secrets of this installation, kept beside its preferences.
constexpr const char* CryptoSettingsFile = "crypto-settings.json";

std::filesystem::path& ContentRootValue()
{
    // The static is built on the first call and lives until the process ends, so the references
    // handed out stay valid. Until `SetContentRoot` is called, paths are relative to the working
    // directory, for example "content/settings/PlatformSettings.json".
    static std::filesystem::path root = "content";
    return root;
}

/// The first value of a throwing step's exception, as the log wants it: type and message.
std::string Describe(const std::exception& error)
{
    // `typeid` on a reference to a polymorphic type gives the thrown type, not the static one. A
    // `std::runtime_error` is therefore logged under its own type although the parameter is a
    // `std::exception`.
    return fmt::format("{}: {}", Engine::Detail::TypeName(typeid(error)), error.what());
}

} // namespace

// Changes only the stored path. The template, scene and animation folders are set separately in
// `StartGame`, and tables or settings already read are not read again.
void ServiceInitializer::SetContentRoot(std::filesystem::path contentRoot)
{
    ContentRootValue() = std::move(contentRoot);
}

const std::filesystem::path& ServiceInitializer::ContentRoot()
{
    return ContentRootValue();
}

Engine::Task<> ServiceInitializer::StartGame(std::filesystem::path contentRoot)
{
    // Copied, not moved, because the parameter is still needed for the folders below. The root and
    // all three folders must be in place before the scene load, since the scene's boot object
    // reads the content as it starts.
    SetContentRoot(contentRoot);
    Engine::TemplateLibrary::SetRoot(contentRoot / "templates");
    Engine::TemplateLibrary::SetSceneRoot(contentRoot / "scenes");
    Engine::AnimationClip::SetFolder((contentRoot / "animations").string());
    try {
        co_await Engine::SceneManager::LoadAsync("0_Base", Engine::LoadMode::Additive);
    } catch (const Engine::OperationCanceled&) {
        // A cancelled load is no sign of damaged content, so it goes on to the caller without the
        // failure report made for other errors.
        throw;
    } catch (const std::exception& error) {
        // Nothing starts without it: the window would stay empty for good.
        EndForDamagedContent({ "start_failure_part_base_scene" }, error.what());
        // The caller still gets the exception after the report, so it cannot take the base scene
        // for loaded.
        throw;
    }
}

// Runs first in `StartUpAsync` and inside its `try`, so a step that throws here ends start-up
// before a service is registered. The tables and texts made here are handed to the services built
// in `RegisterService`, which is why the two cannot change places.
void ServiceInitializer::ConfigureProcess()
{
    const std::filesystem::path& content = ContentRoot();
    // Without a current data folder there is no place to keep the secrets file, so this step is
    // skipped and the rest of the configuration goes on.
    if (Engine::DataFolder::HasCurrent())
        Crypto::ConfigureFromSettingsFile(Engine::DataFolder::Current().Path() / CryptoSettingsFile);
    ::Util::PlatformUtil::ConfigureFromFile(content / "settings" / "PlatformSettings.json");
    PendingResultCipher::ConfigureFromFile(content / "settings" / "PendingResultCipherSettings.json");
    SingularManager::ConfigureFromFile((content / "settings" / "AttributionSettings.json").string());
    PvPServiceEndSchedule::ConfigureFromFile(content / "settings" / "PvPServiceEndSchedule.json");
    // The account state reads every answer from the first call on: the mailbox, the notices and the account.
    ServerMy::EnterPlayMode();

    // Held as a shared pointer because many services built later take the same tables.
    _specDataManager = SpecDataManager::LoadBuiltIn(content / SpecDataManager::ContentFolder);
    // This one setting object is shared: the dictionary takes it here and the localization service
    // takes it in `RegisterService`, so both work on the same state. It must exist before the
    // dictionary is constructed.
    _localizationSetting = Engine::New<LocalizationSetting>();
    _localizationDictionary
        = Engine::New<LocalizationDictionary>(Engine::Ref<LocalizationSetting>(_localizationSetting));
    // The texts are loaded before the dictionary is enabled, so it is not empty when it goes live.
    // `OnDestroy` holds the matching `Disable`.
    _localizationDictionary->LoadTextFolder(content / LocalizationDictionary::ContentFolder);
    _localizationDictionary->Enable();
    // The red-dot nodes are enabled as they load; they hear their events only from the last start-up step.
    RedDotGraph::LoadFile(content / std::string(RedDotGraph::ContentFile));
}

void ServiceInitializer::OnCreate()
{
    if (_isInitialized)
        return;
    Engine::TweenManager::SetCapacity(TweenCapacity, SequenceCapacity);
    PhysicsLayers::Configure();
    Engine::Application::SetTargetFrameRate(TARGET_FRAME_RATE);

    // The hub needs a channel manager before an event can be fetched from it. One that is already
    // set is kept, so channels that others have fetched from it stay the same.
    const Engine::Ref<EventHub> hub = EventHub::Instance();
    if (!hub->GetEventChannelManager())
        hub->SetEventChannelManager(EventChannelManager::Game());
    _serviceEventChannel = hub->GetEvent<ServiceEventChannel>();
    // The source must exist before either task starts, since both take their token from it.
    _cts = std::make_unique<Engine::CancellationSource>();

    // Nobody awaits these two tasks, so each handles its exceptions in its own body. They are
    // independent: the frame-rate loop keeps running even when start-up has failed.
    StartUpAsync(_cts->Token()).Forget();
    FrameRateLoopAsync(_cts->Token()).Forget();
}

// Undoes start-up from whatever point it reached. Many members are made only in later steps, the
// stat calculator for example after the player's data has loaded, so each one is tested for null
// before use.
void ServiceInitializer::OnDestroy()
{
    // Cancelling comes first, so the running tasks are told to stop before the services they work
    // with are taken down.
    if (_cts)
        _cts->Cancel();
    _cts.reset();
    if (_magicPassService)
        _magicPassService->Dispose();
    if (_singularManager)
        _singularManager->Dispose();
    // Many entries point to objects this component owns. They are released with its members after
    // this method, so the locator has to be emptied while they still exist.
    GlobalServiceLocator::Instance().Clear();
    RedDotGraph::Unload();
    if (_localizationDictionary)
        _localizationDictionary->Disable();
    if (_statCalculator)
        _statCalculator->Disable();
    if (_spellWeightSetting)
        _spellWeightSetting->Disable();
}

// Re-applies the target at once when the window gets the focus back, without waiting up to a
// minute for the next turn of `FrameRateLoopAsync`. Losing the focus changes nothing.
void ServiceInitializer::OnFocus(bool hasFocus)
{
    if (hasFocus)
        Engine::Application::SetTargetFrameRate(TARGET_FRAME_RATE);
}

// Asked after an `await`, because the component may have been destroyed while the coroutine was
// suspended.
bool ServiceInitializer::IsStopped(const Engine::CancellationToken& token) const
{
    return token.IsCancellationRequested() || IsDestroyed();
}

// The token is taken by value, so the coroutine has its own copy and does not depend on `_cts`,
// which `OnDestroy` resets. Cancellation has its own handler and ends quietly, without a log entry
// or a failure report; any other exception counts as a failed start.
Engine::Task<> ServiceInitializer::StartUpAsync(Engine::CancellationToken token)
{
    try {
        ConfigureProcess();
        RegisterService();
        co_await InitializeService(token);
        // `InitializeService` also returns normally when it stops early, so its return alone does
        // not prove that everything is ready. Without this test a destroyed component would still
        // announce completion.
        if (IsStopped(token))
            co_return;
        // Set before the event is raised, so a listener that asks `IsInitialized()` from its
        // handler already gets true.
        _isInitialized = true;
        if (_serviceEventChannel)
            _serviceEventChannel->GlobalInitializeComplete();
    } catch (const Engine::OperationCanceled&) {
    } catch (const std::exception& error) {
        // The log gets the exception's type and message, while the failure report below gets the
        // message alone.
        RLog::LogError(fmt::format("글로벌 서비스 초기화 실패 - 앱 진입이 중단됩니다: {}", Describe(error)), LogTag);
        // The title never starts now: without a word the player would look at an empty window for good.
        EndWithStartFailure(error.what());
    }
}

// Makes the services findable but initialises none of them; that is left to `InitializeService`. A
// service fetched from the locator before `GlobalInitializeComplete` may therefore not be ready
// for use yet.
void ServiceInitializer::RegisterService()
{
    GlobalServiceLocator& locator = GlobalServiceLocator::Instance();
    // The pattern for services built here: construct, register through the typed pointer, then
    // move into the owning field. Registration has to come before the move, because the local is
    // given up by it and the field knows the object only as `Engine::Object`.
    auto specDataService = Engine::New<SpecDataService>(_specDataManager);
    locator.Register<ISpecDataService>(specDataService.Get());
    _specDataService = std::move(specDataService);
    auto localizationService
        = Engine::New<LocalizationService>(Engine::Ref<LocalizationDictionary>(_localizationDictionary),
            Engine::Ref<LocalizationSetting>(_localizationSetting));
    locator.Register<ILocalizationService>(localizationService.Get());
    _localizationService = std::move(localizationService);
    // Managers registered straight from a `Ref` field are components that this class refers to but
    // does not own. Those built with `Engine::New` are owned by it and end with it.
    locator.Register<ITimeService>(_timeManager);
    locator.Register<UserDataManager>(_userDataManager);
    locator.Register<IRemoteConfigService>(_firebaseRemoteConfigManager);
    locator.Register<IAddressableService>(_addressableManager);
    locator.Register<ISoundService>(_soundManager);
    locator.Register<ITextureService>(_textureManager);
    locator.Register<ILocalizedFontService>(_localizedFontManager);
    locator.Register<IPrefabService>(_prefabManager);
    locator.Register<IPoolService>(_poolManager);
    locator.Register<IEffectService>(_effectManager);
    locator.Register<ISceneService>(_sceneManager);
    locator.Register<ITimeScaleService>(_timeScaleManager);
    _saveManager = Engine::New<SaveManager>();
    locator.Register<ISaveService>(_saveManager.Get());
    locator.Register<IServerStatusService>(_serverStatusManager);
    locator.Register<IRewardService>(_rewardManager);
    locator.Register<IIAPService>(_iapManager);
    locator.Register<IPurchaseService>(_purchaseManager);
    locator.Register<IRefundRestoreService>(_refundRestoreManager);
    locator.Register<IMembershipService>(_membershipManager);
    locator.Register<IConditionalPackageService>(_conditionalPackageManager);
    locator.Register<INotificationService>(_notificationManager);
    locator.Register<IPushService>(_firebaseMessagingManager);
    locator.Register<IMMPService>(_airBridgeManager);
    _singularManager = Engine::New<SingularManager>();
    locator.Register<ISingularService>(_singularManager.Get());
    locator.Register<IContentService>(_contentManager);
    auto elementalSeasonProvider = Engine::New<ElementalSeasonProvider>();
    locator.Register<IElementalSeasonService>(elementalSeasonProvider.Get());
    _elementalSeasonProvider = std::move(elementalSeasonProvider);
    auto rankSeasonProvider = Engine::New<RankSeasonProvider>();
    locator.Register<IRankSeasonService>(rankSeasonProvider.Get());
    _rankSeasonProvider = std::move(rankSeasonProvider);
    auto randomBoxService = Engine::New<RandomBoxService>(_rewardManager, _userDataManager, _specDataManager);
    locator.Register<IRandomBoxService>(randomBoxService.Get());
    _randomBoxService = std::move(randomBoxService);
    auto traitService = Engine::New<TraitService>(_userDataManager, _specDataManager);
    locator.Register<ITraitService>(traitService.Get());
    _traitService = std::move(traitService);
    auto shopPurchaseService = Engine::New<ShopPurchaseService>(_rewardManager, _userDataManager, _specDataManager);
    locator.Register<IShopPurchaseService>(shopPurchaseService.Get());
    _shopPurchaseService = std::move(shopPurchaseService);
    _magicPassService = Engine::New<MagicPassService>(_userDataManager, _specDataManager);
    locator.Register<IMagicPassService>(_magicPassService.Get());
    _pvpSeasonProvider = Engine::New<PvPSeasonProvider>();
    locator.Register<IPvPSeasonService>(_pvpSeasonProvider.Get());
    locator.Register<IMissionService>(_missionManager);
    // Live events.
    locator.Register<INewbieSevenMissionService>(_newbieSevenMissionManager);
    locator.Register<ISeasonSkinEventService>(_seasonSkinEventManager);
    locator.Register<ISpecialEventService>(_specialEventManager);
    locator.Register<IHeroSkinPassService>(_heroSkinPassManager);
    locator.Register<ITripleSevenEventService>(_tripleSevenEventManager);
    auto reviewService = Engine::New<ReviewService>();
    locator.Register<IReviewService>(reviewService.Get());
    _reviewService = std::move(reviewService);
    // Comes last and takes up the user data, the tables and the reward manager already used above.
    RegisterIdleServices();
}

// The order of construction follows the constructor arguments. For example, the growth pool feeds
// the growth service, that feeds the relic reader and the gacha table, and the gacha service takes
// the table; the rank submission needs season, patrol and score. A new service has to be placed
// after everything it takes.
void ServiceInitializer::RegisterIdleServices()
{
    GlobalServiceLocator& locator = GlobalServiceLocator::Instance();
    auto wallet = Engine::New<IdleWallet>(_userDataManager);
    locator.Register<IIdleWallet>(wallet.Get());
    auto inGameUpgrade = Engine::New<IdleInGameUpgradeService>(_userDataManager, _specDataManager, wallet.Get());
    locator.Register<IIdleInGameUpgradeService>(inGameUpgrade.Get());
    auto granter = Engine::New<IdleStartCurrencyGranter>(_userDataManager, _specDataManager, wallet.Get());
    locator.Register<IIdleStartCurrencyGranter>(granter.Get());
    // The random source and the growth pool below are not registered, because only the services
    // built here take them. They still go into `_idleServices`, as those services are handed plain
    // pointers to them.
    auto random = Engine::New<IdleUnityRandom>();
    auto growthPool = Engine::New<IdleGrowthPool>(_specDataManager);
    auto growth = Engine::New<IdleGrowthService>(_userDataManager, _specDataManager, growthPool.Get());
    locator.Register<IIdleGrowthService>(growth.Get());
    auto relicStatReader = Engine::New<IdleRelicStatReader>(growth.Get(), _specDataManager);
    locator.Register<IIdleRelicStatReader>(relicStatReader.Get());
    auto gachaTable = Engine::New<IdleGachaTable>(_specDataManager, growth.Get(), random.Get());
    locator.Register<IIdleGachaTable>(gachaTable.Get());
    auto gacha = Engine::New<IdleGachaService>(_specDataManager, wallet.Get(), growth.Get(), gachaTable.Get());
    locator.Register<IIdleGachaService>(gacha.Get());
    auto premium = Engine::New<IdlePremiumService>(_userDataManager, _specDataManager);
    locator.Register<IIdlePremiumService>(premium.Get());
    auto idlePass = Engine::New<IdlePassService>(_userDataManager, _specDataManager);
    locator.Register<IIdlePassService>(idlePass.Get());
    auto patrol = Engine::New<IdlePatrolService>(_userDataManager, _specDataManager,
        Engine::Ref<IRewardService>(_rewardManager), premium.Get(), relicStatReader.Get(), wallet.Get());
    locator.Register<IIdlePatrolService>(patrol.Get());
    auto waveReward = Engine::New<IdleWaveRewardService>(_userDataManager, _specDataManager, wallet.Get());
    locator.Register<IIdleWaveRewardService>(waveReward.Get());
    auto waveReachReward = Engine::New<IdleWaveReachRewardService>(
        _userDataManager, _specDataManager, Engine::Ref<IRewardService>(_rewardManager));
    locator.Register<IIdleWaveReachRewardService>(waveReachReward.Get());
    // Takes the patrol service, so it cannot move above it; the rank submission further down in
    // turn takes this one.
    auto season = Engine::New<IdleSeasonService>(_userDataManager, wallet.Get(), patrol.Get());
    locator.Register<IIdleSeasonService>(season.Get());
    auto rankScore = Engine::New<IdleRankScoreCalculator>(_userDataManager);
    locator.Register<IdleRankScoreCalculator>(rankScore.Get());
    auto rankSubmit = Engine::New<IdleRankSubmitService>(_userDataManager, season.Get(), patrol.Get(), rankScore.Get());
    locator.Register<IIdleRankSubmitService>(rankSubmit.Get());
    auto seasonResult = Engine::New<IdleSeasonResultService>(_userDataManager);
    locator.Register<IIdleSeasonResultService>(seasonResult.Get());
    // Kept in a field of its own, since the card service built next is handed only a pointer to
    // it.
    _idleCardSetting = IdleCardSetting::LoadFromFile(ContentRoot() / "settings" / "IdleCardSetting.json");
    auto cards = Engine::New<IdleCardService>(_userDataManager, _specDataManager, _idleCardSetting.Get());
    locator.Register<IIdleCardService>(cards.Get());
    // The idle screens and the tower toast take the towers' looks from here.
    _idleTowerVisualTable
        = IdleTowerVisualTable::LoadFromFile(ContentRoot() / std::string(IdleTowerVisualTable::ContentFile));
    locator.Register<IdleTowerVisualTable>(_idleTowerVisualTable.Get());
    // Ownership moves only now, because the locals were needed above to pass on typed pointers.
    // Moving an owner does not move the object, so the pointers already registered or handed to
    // other services stay valid.
    _idleServices.push_back(std::move(wallet));
    _idleServices.push_back(std::move(inGameUpgrade));
    _idleServices.push_back(std::move(granter));
    _idleServices.push_back(std::move(random));
    _idleServices.push_back(std::move(growthPool));
    _idleServices.push_back(std::move(growth));
    _idleServices.push_back(std::move(relicStatReader));
    _idleServices.push_back(std::move(gachaTable));
    _idleServices.push_back(std::move(gacha));
    _idleServices.push_back(std::move(premium));
    _idleServices.push_back(std::move(idlePass));
    _idleServices.push_back(std::move(patrol));
    _idleServices.push_back(std::move(waveReward));
    _idleServices.push_back(std::move(waveReachReward));
    _idleServices.push_back(std::move(season));
    _idleServices.push_back(std::move(rankScore));
    _idleServices.push_back(std::move(rankSubmit));
    _idleServices.push_back(std::move(seasonResult));
    _idleServices.push_back(std::move(cards));
}

// Each awaited step finishes before the next one starts, so the order here is the order of
// dependencies. An exception leaves through `StartUpAsync`, and the steps after it do not run.
Engine::Task<> ServiceInitializer::InitializeService(Engine::CancellationToken token)
{
    // The boot object's managers are created in the same activation as this one, after it: they are ready a frame
    // later.
    co_await Engine::NextFrame(token);
    const Engine::Ref<IAddressableService> addressable = GlobalServiceLocator::Instance().Get<IAddressableService>();
    // The manager needs the root before its `Initialize` below, which works on the content.
    _addressableManager->SetContentRoot(ContentRoot());
    // The atlases are a start-up label: their kind must be known before the bulk loading resolves it.
    Engine::SpriteAtlasAsset::AddAtlasKind(_addressableManager->Catalogue());
    co_await _addressableManager->Initialize();
    if (IsStopped(token))
        co_return;
    // Kept in a local instead of being awaited here, so the steps in between do not have to wait
    // for its end. It is awaited further down, before the sound, texture, font and effect managers
    // are initialised.
    Engine::Task<> bulkLoading = _addressableLoader->Initialize(addressable);
    co_await _prefabManager->Initialize(addressable);
    co_await _sceneManager->Initialize();
    co_await _firebaseRemoteConfigManager->Initialize();
    // The server address comes from the remote configuration, so this cannot run before that is
    // initialised. An empty address skips the call and leaves the backend's present configuration
    // as it is.
    if (const std::string url = _firebaseRemoteConfigManager->GetServerUrl(); !url.empty())
        Cavrix::Configure(url, std::nullopt);
    co_await _firebaseUserIdSynchronizer->Initialize();
    // Start-up does not wait for this one, so `GlobalInitializeComplete` may be raised before the
    // time manager has finished. Code that depends on it must not take the event as proof.
    _timeManager->Initialize().Forget();
    // The save service comes first because the user data manager takes it in the next step.
    // Everything below that is given `_userDataManager` relies on both being done.
    co_await _saveManager->Initialize();
    co_await _userDataManager->Initialize(Engine::Ref<ISaveService>(_saveManager.Get()));
    // The one stat calculator that the lobby and the battle share, over the player's data and the tables.
    _statCalculator = Engine::New<StatCalculator>();
    _statCalculator->SetSpecDataManager(_specDataManager);
    _statCalculator->SetUserDataManager(_userDataManager);
    _statCalculator->Enable();
    GlobalServiceLocator::Instance().Register<StatCalculator>(_statCalculator.Get());
    // The grade weights of the battle's hero-material progress.
    _spellWeightSetting
        = InGameSpellWeightSetting::LoadFromFile(ContentRoot() / "settings" / "InGameSpellWeightSetting.json");
    _spellWeightSetting->Enable();
    GlobalServiceLocator::Instance().Register<InGameSpellWeightSetting>(_spellWeightSetting.Get());
    _noticeAlertService = Engine::New<NoticeAlertService>(_userDataManager);
    GlobalServiceLocator::Instance().Register<INoticeAlertService>(_noticeAlertService.Get());
    // The task is moved into the `await` because it is consumed by it; `bulkLoading` must not be
    // used after this line.
    co_await std::move(bulkLoading);
    // The sound setting, like the effect setting below, is enabled and handed over before its
    // manager's `Initialize`, which also gets the user data.
    _soundSetting = Engine::New<SoundSetting>();
    _soundSetting->Enable();
    _soundManager->SetSettingData(Engine::Ref<SoundSetting>(_soundSetting));
    _effectSetting = Engine::New<EffectSetting>();
    _effectSetting->Enable();
    _effectManager->SetEffectSetting(Engine::Ref<EffectSetting>(_effectSetting));
    co_await _soundManager->Initialize(addressable, _userDataManager);
    co_await _textureManager->Initialize(addressable);
    co_await _localizedFontManager->Initialize(addressable);
    co_await _effectManager->Initialize(
        Engine::Ref<IPrefabService>(_prefabManager), Engine::Ref<IPoolService>(_poolManager), _userDataManager);
    co_await _notificationManager->Initialize();
    // Takes the notification service through the locator, under which `RegisterService` entered
    // the manager. It follows that manager's own `Initialize`, just above.
    _relicGachaAdPushScheduler = Engine::New<RelicGachaAdPushScheduler>();
    _relicGachaAdPushScheduler->Initialize(
        _userDataManager, GlobalServiceLocator::Instance().Get<INotificationService>());
    co_await _rewardManager->Initialize(_userDataManager);
    // A plain call, not a task: it is done when it returns. The object itself has existed since
    // `RegisterService`.
    _magicPassService->Initialize();
    co_await _newbieSevenMissionManager->Initialize(_userDataManager);
    co_await _missionManager->Initialize(_userDataManager);
    co_await _seasonSkinEventManager->Initialize(_userDataManager);
    co_await _specialEventManager->Initialize(_userDataManager);
    co_await _heroSkinPassManager->Initialize(_userDataManager);
    co_await _tripleSevenEventManager->Initialize(_userDataManager);
    // The only manager here whose initialisation takes the token, so destroying the component can
    // also reach into this step.
    co_await _iapManager->InitializeAsync(token);
    co_await _purchaseManager->Initialize(_userDataManager);
    co_await _refundRestoreManager->Initialize();
    co_await _membershipManager->Initialize(_userDataManager);
    co_await _conditionalPackageManager->Initialize(_userDataManager);
    co_await _currencyAcquisitionLogger->Initialize(_userDataManager);
    co_await _currencySourceLogger->Initialize(_userDataManager, Engine::Ref<IRewardService>(_rewardManager));
    co_await _contentManager->Initialize(_userDataManager);
    co_await _airBridgeManager->Initialize(_userDataManager);
    _singularManager->Initialize();
    co_await _firebaseMessagingManager->Initialize();
    // Stays last, so the red dots start to collect only after the awaited services above are
    // initialised and have the player's data.
    RedDotCollector::InitializeAll();
}

// Repeats the setting for as long as the component lives, so a target changed elsewhere is put
// back within about 60 seconds.
Engine::Task<> ServiceInitializer::FrameRateLoopAsync(Engine::CancellationToken token)
{
    try {
        while (!token.IsCancellationRequested()) {
            // Waits first, since `OnCreate` has already set the target: the first repeat comes
            // after about 60 seconds, the second after 120. It counts real time, so a changed game
            // speed does not stretch the interval, and a cancelled wait ends the loop through the
            // handler below.
            co_await Engine::DelayRealtime(FRAME_RATE_REAPPLY_INTERVAL, token);
            Engine::Application::SetTargetFrameRate(TARGET_FRAME_RATE);
        }
    } catch (const Engine::OperationCanceled&) {
    }
}

} // namespace Morvane::Template
