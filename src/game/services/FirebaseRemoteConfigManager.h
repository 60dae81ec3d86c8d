/*
 * Holds the keys, fallback values and two value maps behind the remote configuration queries.
 * Callers can use the named getters or ask for any key by type. Both kinds can be called before
 * start-up has finished and then return their defaults, so a caller that needs the service's own
 * values must check `IsRemoteConfigFetched` first.
 */
#pragma once

#include "engine/reflect/JsonValue.h"
#include "engine/scene/Component.h"
#include "game/services/IRemoteConfigService.h"

#include <map>

namespace Morvane::Template {

/// The remote configuration on the boot object: ten keys with built-in defaults, replaced by what the platform's
/// service (`IRemoteConfigClient`) holds. Start-up does not go past `Initialize` until one fetch has succeeded. The
/// build's server URLs are empty: no backend address is built in.
class FirebaseRemoteConfigManager final : public Engine::Component, public IRemoteConfigService {
    FIELDS(FirebaseRemoteConfigManager, _devServerUrl, _liveServerUrl)

public:
    // The pause after each failed attempt during start-up.
    static constexpr float RETRY_DELAY_SECONDS = 3.0f;
    static constexpr float FETCH_TIMEOUT_SECONDS = 15.0f;
    // Used both in the defaults map and as the getter's fallback.
    static constexpr int64_t DEFAULT_CLIENT_BOT_PROBABILITY = 40;
    // Upper bound of the range 0 to 100 that `ClientBotProbability` returns.
    static constexpr int64_t CLIENT_BOT_PROBABILITY_MAX = 100;
    static constexpr bool DEFAULT_LEVEL_RANGE_MATCHING_ENABLED = true;
    // These strings are the lookup names in the fetched values, so they must match the service's
    // spelling exactly.
    static constexpr const char* KEY_DEV_SERVER_URL = "dev_server_url";
    static constexpr const char* KEY_LIVE_SERVER_URL = "live_server_url";
    static constexpr const char* KEY_IS_MAINTENANCE = "is_maintenance";
    static constexpr const char* KEY_MAINTENANCE_MESSAGE = "maintenance_message";
    static constexpr const char* KEY_REVIEW_POPUP = "review_popup";
    static constexpr const char* KEY_SEND_IAP_LOG_FOR_META = "send_iap_log_for_meta";
    static constexpr const char* KEY_SEND_IAP_LOG_FOR_FIREBASE = "send_iap_log_for_firebase";
    static constexpr const char* KEY_IOS_COUPON_ENABLED = "ios_coupon_enabled";
    static constexpr const char* KEY_CLIENT_BOT_PROBABILITY = "client_bot_probability";
    static constexpr const char* KEY_LEVEL_RANGE_MATCHING_ENABLED = "level_range_matching_enabled";

    Engine::Task<> Initialize();

    // Stays true after a later fetch fails, because the earlier values remain active.
    bool IsRemoteConfigFetched() const override { return _isRemoteConfigFetched; }
    std::string DevServerUrl() const override;
    std::string LiveServerUrl() const override;
    bool IsMaintenance() const override;
    std::string MaintenanceMessage() const override;
    bool ReviewPopup() const override;
    bool IsFacebookEnabled() const override;
    bool IsFirebaseEnabled() const override;
    bool CouponIosEnabled() const override;
    int ClientBotProbability() const override;
    bool IsLevelRangeMatchingEnabled() const override;
    // Uses the live address; the development one must be asked for by its own getter.
    std::string GetServerUrl() const override { return LiveServerUrl(); }
    // Makes a single attempt and returns false on failure; the repeating is done by `Initialize`.
    Engine::Task<bool> FetchAndActivateAsync() override;
    std::string GetString(const std::string& key, const std::string& defaultValue) const override;
    bool GetBool(const std::string& key, bool defaultValue) const override;
    int64_t GetLong(const std::string& key, int64_t defaultValue) const override;
    double GetDouble(const std::string& key, double defaultValue) const override;

private:
    Engine::Task<> InitializeFirebaseAsync();
    Engine::Task<> SetRemoteConfigDefaultsAsync();
    // Null means that the caller's default applies. The pointer belongs to one of the maps below.
    const Engine::JsonValue* Find(const std::string& key) const;

    /// Build settings: the backends' base URLs; empty keeps the connection file's.
    std::string _devServerUrl;
    std::string _liveServerUrl;

    bool _isFirebaseInitialized = false;
    bool _isRemoteConfigFetched = false;
    // Set at the very end of `Initialize`, after both loops have succeeded.
    bool _isInitialized = false;
    // Consulted only after a successful fetch, for keys that `_active` does not have.
    std::map<std::string, Engine::JsonValue, std::less<>> _defaults;
    // Empty until the first successful fetch, then replaced as a whole by each further one.
    std::map<std::string, Engine::JsonValue, std::less<>> _active;
};

} // namespace Morvane::Template
