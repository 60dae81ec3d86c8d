/*
 * Turns a list of notification definitions into scheduled device notifications and remembers
 * reserved ones across runs. The manager looks definitions up by id, fills in the localised text
 * and passes each to the gateway, which talks to the platform SDK. Reserved fire times also go to
 * a store backed by device preferences, so they can be scheduled again after a restart or a
 * language change. Initialize must run first, since it loads the definitions and the store. The
 * relic gacha scheduler sits on top and turns a watch time into a delay for one reserved id.
 */
#include "game/services/notifications/LocalPushNotificationManager.h"

#include "engine/base/Log.h"
#include "engine/base/Utf16.h"
#include "engine/base/Waits.h"
#include "engine/device/DataFolder.h"
#include "engine/device/FileText.h"
#include "engine/device/Preferences.h"
#include "engine/reflect/Json.h"
#include "engine/reflect/JsonValue.h"
#include "engine/scene/ComponentRegistry.h"
#include "game/core/RLog.h"
#include "game/core/channels/ServiceEventChannel.h"
#include "game/core/channels/TimeEventChannel.h"
#include "game/core/events/EventHub.h"
#include "game/core/localize/ELocalization.h"
#include "game/core/localize/GameText.h"
#include "game/core/localize/ILocalizationService.h"
#include "game/core/patterns/GlobalServiceLocator.h"
#include "game/player/UserDataManager.h"
#include "game/player/models/UserSettingModel.h"
#include "game/player/shop/UserShopPurchaseModel.h"
#include "game/scenes/ServiceInitializer.h"
#include "game/services/notifications/INotificationSdk.h"

namespace Morvane::Template {

REGISTER_COMPONENT(LocalPushNotificationManager);

namespace {

constexpr std::string_view LogTag = "LocalPushNotificationManager";

// Null while no data folder is current; Load then leaves the store empty and Save writes nothing.
Engine::Preferences* DevicePreferences()
{
    return Engine::DataFolder::HasCurrent() ? &Engine::DataFolder::Current().Preferences() : nullptr;
}

/// Midnight of the day after `now`, on `now`'s clock, plus `hours`.
Engine::DateTime TomorrowAt(const Engine::DateTime& now, int hours)
{
    // With now at Monday 21:30 and hours 9, the date part is Monday 00:00 and the result is
    // Tuesday 09:00. Hours above 23 run on into later days.
    return now.Date().AddTicks(Engine::DateTime::TicksPerDay + hours * Engine::DateTime::TicksPerHour);
}

} // namespace

std::shared_ptr<PushNotificationDataList> PushNotificationDataList::LoadFromFile(const std::filesystem::path& file)
{
    const std::optional<std::string> text = Engine::ReadFileText(file);
    if (!text)
        return nullptr;
    auto list = std::make_shared<PushNotificationDataList>();
    // A parse error drops the partly filled list, so the caller gets either a fully read list or
    // null.
    try {
        Engine::Json::Populate(*text, *list);
    } catch (const std::exception& error) {
        Engine::Log::Error("Push", "{}: {}", file.string(), error.what());
        return nullptr;
    }
    return list;
}

void PushReservationStore::Load()
{
    // Cleared first so that each early return below leaves an empty store and not the previous
    // contents.
    _fireTimeUtcTicks.clear();
    const Engine::Preferences* preferences = DevicePreferences();
    const std::string text = preferences ? preferences->GetString(PreferenceKey) : std::string();
    if (text.empty())
        return;
    try {
        const Engine::JsonValue parsed = Engine::JsonValue::Parse(text);
        if (!parsed.IsObject())
            return;
        // A member that is not an integer is skipped alone; the other reservations still load.
        for (const std::string& id : parsed.MemberNames())
            if (const Engine::JsonValue ticks = parsed.Member(id); ticks.IsInteger())
                _fireTimeUtcTicks.InsertOrAssign(id, ticks.AsInteger());
    } catch (const std::exception&) {
        // A malformed preference starts empty.
        _fireTimeUtcTicks.clear();
    }
}

void PushReservationStore::Save() const
{
    Engine::Preferences* preferences = DevicePreferences();
    if (!preferences)
        return;
    Engine::JsonValue object = Engine::JsonValue::Object();
    for (const auto& [id, ticks] : _fireTimeUtcTicks)
        object.Set(id, ticks);
    preferences->SetString(PreferenceKey, object.ToText());
    preferences->Save();
}

void PushReservationStore::Set(const std::string& id, const Engine::DateTime& fireTimeUtc)
{
    _fireTimeUtcTicks.InsertOrAssign(id, fireTimeUtc.UtcTicks());
    Save();
}

void PushReservationStore::Remove(const std::string& id)
{
    // Writes only when something was removed, so cancelling an id that has no reservation costs no
    // preference write.
    if (_fireTimeUtcTicks.Erase(id))
        Save();
}

void PushReservationStore::Clear()
{
    _fireTimeUtcTicks.clear();
    Save();
}

std::vector<std::pair<std::string, Engine::DateTime>> PushReservationStore::GetActiveReservations(
    const Engine::DateTime& nowUtc)
{
    std::vector<std::pair<std::string, Engine::DateTime>> active;
    // Expired ids are collected first and erased after the loop, because erasing would disturb the
    // map being walked.
    std::vector<std::string> expired;
    for (const auto& [id, ticks] : _fireTimeUtcTicks) {
        // The comparison is strict: with now at tick 1000, a reservation at 1001 stays and one at
        // 1000 is dropped.
        if (ticks > nowUtc.UtcTicks())
            active.emplace_back(id, Engine::DateTime::FromUtcTicks(ticks));
        else
            expired.push_back(id);
    }
    for (const std::string& id : expired)
        _fireTimeUtcTicks.Erase(id);
    if (!expired.empty())
        Save();
    return active;
}

int32_t PushNotificationPlatformGateway::ToNotificationId(std::string_view id)
{
    // The number depends on the id alone, so a later run can cancel what an earlier one scheduled.
    // Hashes from 2147483648 up become negative. Two ids with the same hash would replace each
    // other.
    return static_cast<int32_t>(Engine::Utf16Fnv1a(id));
}

void PushNotificationPlatformGateway::Schedule(
    std::string_view id, const std::string& title, const std::string& text, const Engine::DateTime& fireTimeLocal)
{
    INotificationSdk* sdk = INotificationSdk::Current();
    if (!sdk)
        return;
    // The channel must exist before the first Send that names it. The flag belongs to this
    // gateway, so the new gateway made in Initialize registers it again.
    if (!_isAndroidChannelRegistered) {
        sdk->RegisterChannel(std::string(AndroidChannelId), "Default Channel", "기본 알림 채널", 3);
        _isAndroidChannelRegistered = true;
    }
    const int32_t numeric = ToNotificationId(id);
    sdk->Cancel(numeric);
    // The values fill DeviceNotification by position. Most are strings, so reordering that
    // struct's fields would mix them up without a compile error.
    sdk->Send({ numeric, title, text, "icon_0", "icon_1", std::string(AndroidChannelId), fireTimeLocal });
}

void PushNotificationPlatformGateway::Cancel(std::string_view id)
{
    if (INotificationSdk* sdk = INotificationSdk::Current())
        sdk->Cancel(ToNotificationId(id));
}

void PushNotificationPlatformGateway::CancelAll()
{
    if (INotificationSdk* sdk = INotificationSdk::Current()) {
        sdk->CancelAllDisplayed();
        sdk->CancelAllScheduled();
    }
}

Engine::Task<> PushNotificationPlatformGateway::RequestPermissionAsync(Engine::CancellationToken token)
{
    constexpr std::string_view Permission = "android.permission.POST_NOTIFICATIONS";
    if (INotificationSdk* sdk = INotificationSdk::Current(); sdk && !sdk->HasPermission(std::string(Permission)))
        sdk->RequestPermission(std::string(Permission));
    co_await Engine::NextFrame(token);
}

Engine::Task<> LocalPushNotificationManager::Initialize()
{
    _userDataManager = GlobalServiceLocator::Instance().Get<UserDataManager>();
    if (!_localizationDict)
        if (const auto localization = GlobalServiceLocator::Instance().Get<ILocalizationService>())
            _localizationDict = localization->Dictionary();
    // A fresh gateway and store let a repeated Initialize start again from what the preference
    // holds.
    _gateway = PushNotificationPlatformGateway();
    _reservationStore = PushReservationStore();
    _reservationStore.Load();
    // A list set beforehand wins over the file. After a failed load the pointer stays null, so the
    // next Initialize tries the file again.
    if (!_pushNotificationDataList)
        _pushNotificationDataList = PushNotificationDataList::LoadFromFile(
            ServiceInitializer::ContentRoot() / "settings" / "PushNotificationDataList.json");
    _dataDictionary.clear();
    if (!_pushNotificationDataList) {
        RLog::LogError("PushNotificationDataList가 할당되지 않았습니다.", LogTag);
    } else {
        // Entries without an id are left out, and a later entry with the same id replaces the
        // earlier one.
        for (const PushNotificationData& data : _pushNotificationDataList->notifications)
            if (!data.id.empty())
                _dataDictionary.insert_or_assign(data.id, data);
    }
    if (_userDataManager && _userDataManager->UserSettingModel()) {
        const auto setting = _userDataManager->UserSettingModel();
        // Removing the handler first keeps a repeated Initialize from subscribing it twice.
        setting->OnLanguageChanged.Unsubscribe(this, &LocalPushNotificationManager::HandleLanguageChanged);
        setting->OnLanguageChanged.Subscribe(this, &LocalPushNotificationManager::HandleLanguageChanged);
        _languageSubscribed = true;
    }
    co_return;
}

void LocalPushNotificationManager::OnDestroy()
{
    // The event refers to this object, so a language change after destruction must no longer reach
    // it.
    if (_languageSubscribed && _userDataManager && _userDataManager->UserSettingModel())
        _userDataManager->UserSettingModel()->OnLanguageChanged.Unsubscribe(
            this, &LocalPushNotificationManager::HandleLanguageChanged);
}

bool LocalPushNotificationManager::IsPushEnabled() const
{
    return _userDataManager && _userDataManager->UserSettingModel() && _userDataManager->UserSettingModel()->IsPush();
}

ELocalization LocalPushNotificationManager::Language() const
{
    const ELocalization language = _userDataManager && _userDataManager->UserSettingModel()
        ? _userDataManager->UserSettingModel()->Language()
        : ELocalization::None;
    return language == ELocalization::None ? ELocalization::En : language;
}

void LocalPushNotificationManager::HandleLanguageChanged(const ELocalization&)
{
    // The language is read back from the setting model, so the model must already hold the new
    // value when the event fires. Scheduling under the same ids replaces the old texts.
    if (IsPushEnabled())
        ScheduleAll();
}

void LocalPushNotificationManager::ScheduleEntry(
    const PushNotificationData& data, const Engine::DateTime& fireTimeLocal)
{
    const ELocalization language = Language();
    // A key without a translation is shown as the key itself.
    const auto text
        = [&](const std::string& key) { return GameText::Find(_localizationDict, key, language).value_or(key); };
    _gateway.Schedule(data.id, text(data.titleLocalKey), text(data.descriptionLocalKey), fireTimeLocal);
}

void LocalPushNotificationManager::ScheduleAll()
{
    // Also skips the reservations below, so without definitions the store is neither pruned nor
    // scheduled.
    if (_dataDictionary.empty())
        return;
    const Engine::DateTime nowUtc = Engine::DateTime::DeviceUtcNow();
    const Engine::DateTime nowLocal = nowUtc.ToLocal();
    for (const auto& [id, data] : _dataDictionary) {
        if (data.isReservedOnly)
            continue;
        // On a device at UTC+9, Tuesday 02:00 local is Monday 17:00 UTC. With hours 9, a local
        // entry fires on Wednesday 09:00, while a UTC entry fires on Tuesday 09:00 UTC, which is
        // Tuesday 18:00 local.
        const Engine::DateTime fire
            = data.isLocalTime ? TomorrowAt(nowLocal, data.hours) : TomorrowAt(nowUtc, data.hours).ToLocal();
        ScheduleEntry(data, fire);
    }
    // A reservation whose id has no definition is passed over but stays in the store until it
    // expires.
    for (const auto& [id, fireUtc] : _reservationStore.GetActiveReservations(nowUtc))
        if (const auto found = _dataDictionary.find(id); found != _dataDictionary.end())
            ScheduleEntry(found->second, fireUtc.ToLocal());
}

Engine::Task<> LocalPushNotificationManager::RequestPermissionAndScheduleAsync()
{
    co_await PushNotificationPlatformGateway::RequestPermissionAsync(DestroyToken());
    // Clears the device even when push is off. The stored reservations survive, and ScheduleAll
    // puts them back.
    _gateway.CancelAll();
    if (IsPushEnabled())
        ScheduleAll();
}

void LocalPushNotificationManager::CancelAllNotifications()
{
    _gateway.CancelAll();
    // Unlike DisableNotifications, this also forgets the reservations, so enabling again does not
    // bring them back.
    _reservationStore.Clear();
}

void LocalPushNotificationManager::ScheduleReservedNotification(std::string_view id, Engine::Ticks delay)
{
    const auto found = _dataDictionary.find(id);
    if (found == _dataDictionary.end()) {
        RLog::LogError("존재하지 않는 푸시 ID로 예약 요청: " + std::string(id), LogTag);
        return;
    }
    if (!found->second.isReservedOnly) {
        RLog::LogError("예약 전용이 아닌 푸시는 동적 예약할 수 없습니다: " + std::string(id), LogTag);
        return;
    }
    // A delay of zero or less means the moment has passed, so any earlier reservation under the id
    // is withdrawn.
    if (delay.count() <= 0) {
        CancelReservedNotification(id);
        return;
    }
    const Engine::DateTime fireUtc = Engine::DateTime::DeviceUtcNow() + delay;
    // Stored even while push is off, so that turning it on later still schedules this reservation.
    _reservationStore.Set(found->first, fireUtc);
    if (IsPushEnabled())
        ScheduleEntry(found->second, fireUtc.ToLocal());
}

void LocalPushNotificationManager::CancelReservedNotification(std::string_view id)
{
    _reservationStore.Remove(std::string(id));
    _gateway.Cancel(id);
}

void RelicGachaAdPushScheduler::Initialize(
    Engine::Ref<UserDataManager> userDataManager, Engine::Ref<INotificationService> notificationService)
{
    _notificationService = std::move(notificationService);
    _purchaseModel = userDataManager ? userDataManager->UserShopPurchaseModel() : Engine::Ref<UserShopPurchaseModel>();
    _timeEventChannel = EventHub::Instance()->GetEvent<TimeEventChannel>();
    if (_purchaseModel)
        _purchaseModel->OnRelicGachaAdsWatchTimeChanged.Subscribe(
            this, &RelicGachaAdPushScheduler::HandleWatchTimeChanged);
    if (const auto service = EventHub::Instance()->GetEvent<ServiceEventChannel>())
        service->OnSceneInitializeComplete.Subscribe(this, &RelicGachaAdPushScheduler::HandleSceneInitializeComplete);
    // No refresh yet: start-up runs before the player's data is loaded, and the empty watch time would cancel the
    // reservation the last run made. The title completes once the data is in.
}

void RelicGachaAdPushScheduler::Refresh()
{
    Engine::DateTime now;
    // Before the server clock is set, a refresh would cancel or misplace the true reservation: it waits.
    if (!_notificationService || !_purchaseModel || !_timeEventChannel || !_timeEventChannel->TryGetNow(now))
        return;
    // An ad watched at 08:00 is available at 20:00. At 13:30 the delay is 6.5 hours; at 21:00 it
    // is minus one hour, which cancels the reservation.
    const Engine::DateTime available
        = _purchaseModel->RelicGachaAdsWatchTimeUtc().AddTicks(AdsGachaCooldownHours * Engine::DateTime::TicksPerHour);
    // Both times are on the server clock, and the manager adds their difference to the device
    // clock, so an offset between the clocks does not change the wait.
    _notificationService->ScheduleReservedNotification(PushNotificationIds::RelicGachaAd, available - now);
}

} // namespace Morvane::Template
