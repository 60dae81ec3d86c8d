#pragma once

#include "engine/base/CancellationSource.h"
#include "engine/base/Ref.h"
#include "engine/base/Task.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/Component.h"

#include <filesystem>
#include <memory>
#include <vector>

namespace Morvane::Template {

class AddressableLoader;
class AddressableManager;
class ConditionalPackageManager;
class ContentManager;
class MagicPassService;
class PvPSeasonProvider;
class MembershipManager;
class MissionManager;
class HeroSkinPassManager;
class NewbieSevenMissionManager;
class SeasonSkinEventManager;
class SpecialEventManager;
class TripleSevenEventManager;
class EffectManager;
class TextureManager;
class LocalizedFontManager;
class FirebaseRemoteConfigManager;
class GlobalServiceLocator;
class IAPManager;
class PurchaseManager;
class RefundRestoreManager;
class LocalizationDictionary;
class LocalizationSetting;
class NoticeAlertService;
class IdleCardSetting;
class IdleTowerVisualTable;
class InGameSpellWeightSetting;
class StatCalculator;
class PoolManager;
class PrefabManager;
class SaveManager;
class SceneLoadManager;
class SingularManager;
class CurrencyAcquisitionLogger;
class CurrencySourceLogger;
class AirBridgeManager;
class FirebaseMessagingManager;
class FirebaseUserIdSynchronizer;
class LocalPushNotificationManager;
class RelicGachaAdPushScheduler;
class EffectSetting;
class RewardManager;
class ServerStatusManager;
class ServiceEventChannel;
class SoundManager;
class SoundSetting;
class SpecDataManager;
class TimeManager;
class TimeScaleManager;
class UserDataManager;

/// The composition root on the boot object of "0_Base": sets the engine's limits, registers every global service
/// in `GlobalServiceLocator`, initialises them one after another in a fixed order and raises
/// `ServiceEventChannel.GlobalInitializeComplete`, on which the title flow starts. A step that throws ends start-up
/// there, logged once; the game then goes no further. Keeps the frame-rate target for as long as it lives.
class ServiceInitializer final : public Engine::Component {
    FIELDS(ServiceInitializer, _addressableManager, _soundManager, _textureManager, _localizedFontManager,
        _prefabManager, _poolManager, _effectManager, _sceneManager, _userDataManager, _timeManager, _timeScaleManager,
        _serverStatusManager, _firebaseRemoteConfigManager, _addressableLoader, _rewardManager,
        _currencyAcquisitionLogger, _currencySourceLogger, _notificationManager, _firebaseMessagingManager,
        _firebaseUserIdSynchronizer, _airBridgeManager, _iapManager, _purchaseManager, _refundRestoreManager,
        _membershipManager, _conditionalPackageManager, _contentManager, _missionManager, _newbieSevenMissionManager,
        _seasonSkinEventManager, _specialEventManager, _heroSkinPassManager, _tripleSevenEventManager)

public:
    static constexpr int TARGET_FRAME_RATE = 60;
    static constexpr double FRAME_RATE_REAPPLY_INTERVAL = 60.0; // seconds, real time

    /// The shipped content folder (tables, settings, templates, texts). Set once, before "0_Base" loads.
    static void SetContentRoot(std::filesystem::path contentRoot);
    static const std::filesystem::path& ContentRoot();
    /// Points the template library at the content, then loads "0_Base", whose boot object starts the game.
    static Engine::Task<> StartGame(std::filesystem::path contentRoot);

    bool IsInitialized() const { return _isInitialized; }

protected:
    void OnCreate() override;
    void OnDestroy() override;
    void OnFocus(bool hasFocus) override;

private:
    /// What the process needs before any service: the channels, the sealed preferences, the platform settings, the
    /// pending-result cipher, the tables and the texts.
    void ConfigureProcess();
    Engine::Task<> StartUpAsync(Engine::CancellationToken token);
    void RegisterService();
    /// Builds the idle mode's services; start-up initialises none of them.
    void RegisterIdleServices();
    Engine::Task<> InitializeService(Engine::CancellationToken token);
    Engine::Task<> FrameRateLoopAsync(Engine::CancellationToken token);
    bool IsStopped(const Engine::CancellationToken& token) const;

    Engine::Ref<AddressableManager> _addressableManager;
    Engine::Ref<SoundManager> _soundManager;
    Engine::Ref<TextureManager> _textureManager;
    Engine::Ref<LocalizedFontManager> _localizedFontManager;
    Engine::Ref<PrefabManager> _prefabManager;
    Engine::Ref<PoolManager> _poolManager;
    Engine::Ref<EffectManager> _effectManager;
    Engine::Ref<SceneLoadManager> _sceneManager;
    Engine::Ref<UserDataManager> _userDataManager;
    Engine::Ref<TimeManager> _timeManager;
    Engine::Ref<TimeScaleManager> _timeScaleManager;
    Engine::Ref<ServerStatusManager> _serverStatusManager;
    Engine::Ref<FirebaseRemoteConfigManager> _firebaseRemoteConfigManager;
    Engine::Ref<AddressableLoader> _addressableLoader;
    Engine::Ref<RewardManager> _rewardManager;
    Engine::Ref<CurrencyAcquisitionLogger> _currencyAcquisitionLogger;
    Engine::Ref<CurrencySourceLogger> _currencySourceLogger;
    Engine::Ref<LocalPushNotificationManager> _notificationManager;
    Engine::Ref<FirebaseMessagingManager> _firebaseMessagingManager;
    Engine::Ref<AirBridgeManager> _airBridgeManager;
    Engine::Ref<ContentManager> _contentManager;
    Engine::Ref<MissionManager> _missionManager;
    Engine::Ref<NewbieSevenMissionManager> _newbieSevenMissionManager;
    Engine::Ref<SeasonSkinEventManager> _seasonSkinEventManager;
    Engine::Ref<SpecialEventManager> _specialEventManager;
    Engine::Ref<HeroSkinPassManager> _heroSkinPassManager;
    Engine::Ref<TripleSevenEventManager> _tripleSevenEventManager;
    Engine::Ref<FirebaseUserIdSynchronizer> _firebaseUserIdSynchronizer;
    Engine::Ref<IAPManager> _iapManager;
    Engine::Ref<PurchaseManager> _purchaseManager;
    Engine::Ref<RefundRestoreManager> _refundRestoreManager;
    Engine::Ref<MembershipManager> _membershipManager;
    Engine::Ref<ConditionalPackageManager> _conditionalPackageManager;
    Engine::Owned<RelicGachaAdPushScheduler> _relicGachaAdPushScheduler;
    Engine::Owned<Engine::Object> _reviewService;
    // The sound and effect settings the two services read; the player's settings are copied into them.
    Engine::Owned<SoundSetting> _soundSetting;
    Engine::Owned<EffectSetting> _effectSetting;

    std::shared_ptr<SpecDataManager> _specDataManager;
    Engine::Owned<LocalizationSetting> _localizationSetting;
    Engine::Owned<LocalizationDictionary> _localizationDictionary;
    Engine::Owned<Engine::Object> _specDataService;
    Engine::Owned<Engine::Object> _localizationService;
    Engine::Owned<SaveManager> _saveManager;
    Engine::Owned<StatCalculator> _statCalculator;
    Engine::Owned<InGameSpellWeightSetting> _spellWeightSetting;
    Engine::Owned<IdleCardSetting> _idleCardSetting; // the card offers' rhythm, handed to the card service
    Engine::Owned<IdleTowerVisualTable> _idleTowerVisualTable;
    Engine::Owned<NoticeAlertService> _noticeAlertService;
    Engine::Owned<Engine::Object> _randomBoxService;
    Engine::Owned<Engine::Object> _traitService;
    Engine::Owned<Engine::Object> _elementalSeasonProvider;
    Engine::Owned<Engine::Object> _rankSeasonProvider;
    Engine::Owned<Engine::Object> _shopPurchaseService;
    Engine::Owned<SingularManager> _singularManager;
    Engine::Owned<MagicPassService> _magicPassService;
    Engine::Owned<PvPSeasonProvider> _pvpSeasonProvider;
    std::vector<Engine::Owned<Engine::Object>> _idleServices; // in the order they were built

    Engine::Ref<ServiceEventChannel> _serviceEventChannel;
    std::unique_ptr<Engine::CancellationSource> _cts;
    bool _isInitialized = false;
};

} // namespace Morvane::Template
