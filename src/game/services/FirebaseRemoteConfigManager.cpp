/*
 * Loads the remote configuration at start-up and then answers typed queries about it. `Initialize`
 * repeats the fetch until one succeeds, and the values it brings become the active set. Each named
 * getter goes through a typed getter to `Find`, which looks in the active set first and in the
 * built-in defaults second. A missing key or a value of the wrong type ends in the default given
 * by the caller.
 */
#include "game/services/FirebaseRemoteConfigManager.h"

#include "engine/base/CancellationSource.h"
#include "engine/base/Waits.h"
#include "engine/scene/ComponentRegistry.h"
#include "game/backend/account/ServerWaitingPopupScope.h"
#include "game/core/RLog.h"
#include "game/services/IRemoteConfigClient.h"

#include <algorithm>

namespace Morvane::Template {

REGISTER_COMPONENT(FirebaseRemoteConfigManager);

Engine::Task<> FirebaseRemoteConfigManager::Initialize()
{
    // A call after a finished start-up returns without fetching again.
    if (_isInitialized)
        co_return;
    // Tied to the component's life, so destroying it also ends a pending retry wait.
    const Engine::CancellationToken token = DestroyToken();
    // Held in a local, so the scope lasts through all the waits below and ends when the coroutine
    // does.
    const auto waiting = ServerWaitingPopupScope();
    while (!_isFirebaseInitialized) {
        co_await InitializeFirebaseAsync();
        if (!_isFirebaseInitialized)
            co_await Engine::DelayRealtime(RETRY_DELAY_SECONDS, token);
    }
    // The defaults are in place before a fetch can succeed, because from then on `Find` falls back
    // to them.
    co_await SetRemoteConfigDefaultsAsync();
    // There is no limit on attempts: without a client, or with one that keeps failing, this tries
    // again every three seconds.
    while (!_isRemoteConfigFetched) {
        if (!co_await FetchAndActivateAsync())
            co_await Engine::DelayRealtime(RETRY_DELAY_SECONDS, token);
    }
    _isInitialized = true;
}

Engine::Task<> FirebaseRemoteConfigManager::InitializeFirebaseAsync()
{
    // The desktop has no analytics suite to check: its stand-ins are always available.
    _isFirebaseInitialized = true;
    RLog::EnableCrashlytics();
    co_return;
}

Engine::Task<> FirebaseRemoteConfigManager::SetRemoteConfigDefaultsAsync()
{
    // `emplace` keeps an existing entry, so without the clear a second run would leave the old
    // values.
    _defaults.clear();
    _defaults.emplace(KEY_DEV_SERVER_URL, _devServerUrl);
    _defaults.emplace(KEY_LIVE_SERVER_URL, _liveServerUrl);
    _defaults.emplace(KEY_IS_MAINTENANCE, false);
    // `MaintenanceMessage` repeats this text as its own fallback, so the two must be changed
    // together.
    _defaults.emplace(KEY_MAINTENANCE_MESSAGE, "서버 점검 중입니다. 잠시 후 다시 시도해주세요.");
    _defaults.emplace(KEY_REVIEW_POPUP, false);
    _defaults.emplace(KEY_SEND_IAP_LOG_FOR_META, false);
    _defaults.emplace(KEY_SEND_IAP_LOG_FOR_FIREBASE, false);
    _defaults.emplace(KEY_IOS_COUPON_ENABLED, true);
    _defaults.emplace(KEY_CLIENT_BOT_PROBABILITY, DEFAULT_CLIENT_BOT_PROBABILITY);
    _defaults.emplace(KEY_LEVEL_RANGE_MATCHING_ENABLED, DEFAULT_LEVEL_RANGE_MATCHING_ENABLED);
    co_return;
}

Engine::Task<bool> FirebaseRemoteConfigManager::FetchAndActivateAsync()
{
    if (!_isFirebaseInitialized)
        co_return false;
    IRemoteConfigClient* const client = IRemoteConfigClient::Current();
    // No client counts as a failed fetch.
    std::optional<IRemoteConfigClient::Values> fetched = client ? client->Fetch() : std::nullopt;
    // Leaving here keeps the values of an earlier successful fetch in use.
    if (!fetched)
        co_return false;
    // The whole set is replaced, not merged: a key absent from the new values falls back to its
    // default and does not keep its earlier value.
    _active = std::move(*fetched);
    // Set only after the values are in place, since `Find` starts using them on this flag.
    _isRemoteConfigFetched = true;
    co_return true;
}

const Engine::JsonValue* FirebaseRemoteConfigManager::Find(const std::string& key) const
{
    // Until a fetch has succeeded every getter answers with the default it was given.
    if (!_isRemoteConfigFetched)
        return nullptr;
    if (const auto found = _active.find(key); found != _active.end())
        return &found->second;
    if (const auto found = _defaults.find(key); found != _defaults.end())
        return &found->second;
    return nullptr;
}

std::string FirebaseRemoteConfigManager::GetString(const std::string& key, const std::string& defaultValue) const
{
    const Engine::JsonValue* value = Find(key);
    // The type must match: a number stored under this key gives the default and is not converted
    // to text.
    return value && value->IsString() ? value->AsString() : defaultValue;
}

bool FirebaseRemoteConfigManager::GetBool(const std::string& key, bool defaultValue) const
{
    const Engine::JsonValue* value = Find(key);
    return value && value->IsBool() ? value->AsBool() : defaultValue;
}

int64_t FirebaseRemoteConfigManager::GetLong(const std::string& key, int64_t defaultValue) const
{
    const Engine::JsonValue* value = Find(key);
    // A value sent as the text "40" is not an integer and gives the default.
    return value && value->IsInteger() ? value->AsInteger() : defaultValue;
}

double FirebaseRemoteConfigManager::GetDouble(const std::string& key, double defaultValue) const
{
    const Engine::JsonValue* value = Find(key);
    return value && value->IsNumber() ? value->AsFloat() : defaultValue;
}

std::string FirebaseRemoteConfigManager::DevServerUrl() const
{
    // The configured member answers both before the first fetch and when the value is not a
    // string.
    return GetString(KEY_DEV_SERVER_URL, _devServerUrl);
}
std::string FirebaseRemoteConfigManager::LiveServerUrl() const
{
    return GetString(KEY_LIVE_SERVER_URL, _liveServerUrl);
}
bool FirebaseRemoteConfigManager::IsMaintenance() const
{
    return GetBool(KEY_IS_MAINTENANCE, false);
}
std::string FirebaseRemoteConfigManager::MaintenanceMessage() const
{
    return GetString(KEY_MAINTENANCE_MESSAGE, "서버 점검 중입니다. 잠시 후 다시 시도해주세요.");
}
bool FirebaseRemoteConfigManager::ReviewPopup() const
{
    return GetBool(KEY_REVIEW_POPUP, false);
}
bool FirebaseRemoteConfigManager::IsFacebookEnabled() const
{
    // Switched by the key for Meta purchase logs, independently of the Firebase one below.
    return GetBool(KEY_SEND_IAP_LOG_FOR_META, false);
}
bool FirebaseRemoteConfigManager::IsFirebaseEnabled() const
{
    return GetBool(KEY_SEND_IAP_LOG_FOR_FIREBASE, false);
}
bool FirebaseRemoteConfigManager::CouponIosEnabled() const
{
    return GetBool(KEY_IOS_COUPON_ENABLED, true);
}
int FirebaseRemoteConfigManager::ClientBotProbability() const
{
    const int64_t value = GetLong(KEY_CLIENT_BOT_PROBABILITY, DEFAULT_CLIENT_BOT_PROBABILITY);
    // Clamped while still 64 bits wide, so a huge value becomes 100 and does not wrap when
    // narrowed to `int`. A value of -5 becomes 0.
    return int(std::clamp<int64_t>(value, 0, CLIENT_BOT_PROBABILITY_MAX));
}
bool FirebaseRemoteConfigManager::IsLevelRangeMatchingEnabled() const
{
    // The same constant fills the defaults map, so the answer before and after a fetch without
    // this key is the same.
    return GetBool(KEY_LEVEL_RANGE_MATCHING_ENABLED, DEFAULT_LEVEL_RANGE_MATCHING_ENABLED);
}

} // namespace Morvane::Template
