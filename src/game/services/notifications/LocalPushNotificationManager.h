#pragma once

#include "engine/base/DateTime.h"
#include "engine/base/OrderedMap.h"
#include "engine/base/Ref.h"
#include "engine/base/Task.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/Component.h"

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Morvane::Template {

class LocalizationDictionary;
class TimeEventChannel;
class UserDataManager;
class UserShopPurchaseModel;
enum class ELocalization : int32_t;

/// One notification the game may schedule.
struct PushNotificationData {
    FIELDS(PushNotificationData, id, memo, titleLocalKey, descriptionLocalKey, isLocalTime, hours, isReservedOnly)
    std::string id;
    std::string memo;
    std::string titleLocalKey;
    std::string descriptionLocalKey;
    bool isLocalTime = true;
    int32_t hours = 0; // from midnight of the next day
    bool isReservedOnly = false;
};

/// Every notification of the game; content/settings/PushNotificationDataList.json.
struct PushNotificationDataList {
    FIELDS(PushNotificationDataList, notifications)
    std::vector<PushNotificationData> notifications;

    static std::shared_ptr<PushNotificationDataList> LoadFromFile(const std::filesystem::path& file);
};

struct PushNotificationIds {
    static constexpr std::string_view RelicGachaAd = "Push_0003";
    static constexpr std::string_view EnergyFull = "Push_0004";
};

/// The game's notification service, in slot order.
class INotificationService {
public:
    virtual Engine::Task<> Initialize() = 0;
    virtual Engine::Task<> RequestPermissionAndScheduleAsync() = 0;
    virtual void EnableNotifications() = 0;
    virtual void DisableNotifications() = 0;
    virtual void CancelAllNotifications() = 0;
    virtual void ScheduleReservedNotification(std::string_view id, Engine::Ticks delay) = 0;
    virtual void CancelReservedNotification(std::string_view id) = 0;

protected:
    ~INotificationService() = default;
};

/// Fire times of reserved notifications, kept in the device preference "ReservedPushNotifications" as a JSON object
/// of id to UTC ticks.
class PushReservationStore {
public:
    static constexpr std::string_view PreferenceKey = "ReservedPushNotifications";

    void Load();
    void Save() const;
    void Set(const std::string& id, const Engine::DateTime& fireTimeUtc);
    void Remove(const std::string& id);
    void Clear();
    /// The reservations later than now, in order; the others are dropped (and the store saved when any was).
    std::vector<std::pair<std::string, Engine::DateTime>> GetActiveReservations(const Engine::DateTime& nowUtc);

private:
    Engine::OrderedMap<std::string, int64_t> _fireTimeUtcTicks;
};

/// The way to the device's notification service.
class PushNotificationPlatformGateway {
public:
    static constexpr std::string_view AndroidChannelId = "default_channel";

    void Schedule(
        std::string_view id, const std::string& title, const std::string& text, const Engine::DateTime& fireTimeLocal);
    void Cancel(std::string_view id);
    void CancelAll();
    /// Asks for the permission without waiting for the answer, then yields a frame.
    static Engine::Task<> RequestPermissionAsync(Engine::CancellationToken token);
    /// FNV-1a over the id's UTF-16 code units, read as a signed 32-bit number.
    static int32_t ToNotificationId(std::string_view id);

private:
    bool _isAndroidChannelRegistered = false;
};

/// Schedules the daily reminders of the data list and the reserved notifications that services ask for, in the
/// player's language, while the player's push setting is on. On the boot object.
class LocalPushNotificationManager final : public Engine::Component, public INotificationService {
public:
    FIELDS(LocalPushNotificationManager)

    Engine::Task<> Initialize() override;
    Engine::Task<> RequestPermissionAndScheduleAsync() override;
    void EnableNotifications() override { ScheduleAll(); }
    void DisableNotifications() override { _gateway.CancelAll(); }
    void CancelAllNotifications() override;
    void ScheduleReservedNotification(std::string_view id, Engine::Ticks delay) override;
    void CancelReservedNotification(std::string_view id) override;

    /// The list to use instead of the shipped one; before `Initialize`.
    void SetDataList(std::shared_ptr<PushNotificationDataList> list) { _pushNotificationDataList = std::move(list); }

protected:
    void OnDestroy() override;

private:
    void ScheduleAll();
    bool IsPushEnabled() const;
    ELocalization Language() const;
    void HandleLanguageChanged(const ELocalization& language);
    void ScheduleEntry(const PushNotificationData& data, const Engine::DateTime& fireTimeLocal);

    std::shared_ptr<PushNotificationDataList> _pushNotificationDataList;
    Engine::Ref<LocalizationDictionary> _localizationDict;
    std::map<std::string, PushNotificationData, std::less<>> _dataDictionary;
    Engine::Ref<UserDataManager> _userDataManager;
    PushNotificationPlatformGateway _gateway;
    PushReservationStore _reservationStore;
    bool _languageSubscribed = false;
};

/// Keeps "Push_0003" reserved for when the relic gacha's ad is available again, 12 h after it was watched. It
/// refreshes when the watch time changes and whenever a scene has initialised, so after the player data is loaded
/// and the server clock is set.
class RelicGachaAdPushScheduler final : public Engine::Object {
public:
    static constexpr int AdsGachaCooldownHours = 12;

    /// Subscribes only: at start-up the player's data is not loaded yet.
    void Initialize(
        Engine::Ref<UserDataManager> userDataManager, Engine::Ref<INotificationService> notificationService);
    /// Reserves again from the watch time and the server clock; nothing while the clock is not set.
    void Refresh();

private:
    void HandleWatchTimeChanged(const Engine::DateTime& watchTime) { Refresh(); }
    void HandleSceneInitializeComplete() { Refresh(); }

    Engine::Ref<INotificationService> _notificationService;
    Engine::Ref<UserShopPurchaseModel> _purchaseModel;
    Engine::Ref<TimeEventChannel> _timeEventChannel;
};

} // namespace Morvane::Template
