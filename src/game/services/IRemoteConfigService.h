/*
 * Splits remote configuration into plain reads, which return at once, and one awaitable call,
 * `FetchAndActivateAsync`, whose bool result the caller has to await. It is a pure interface that
 * holds no state.
 */
#pragma once

#include "engine/base/Task.h"

#include <cstdint>
#include <string>

namespace Morvane::Template {

/// Remote configuration: named values with built-in defaults, and whether one fetch has succeeded.
class IRemoteConfigService {
public:
    virtual bool IsRemoteConfigFetched() const = 0;
    virtual std::string DevServerUrl() const = 0;
    virtual std::string LiveServerUrl() const = 0;
    virtual bool IsMaintenance() const = 0;
    virtual std::string MaintenanceMessage() const = 0;
    virtual bool ReviewPopup() const = 0;
    virtual bool IsFacebookEnabled() const = 0;
    virtual bool IsFirebaseEnabled() const = 0;
    virtual bool CouponIosEnabled() const = 0;
    /// Percent, 0 to 100.
    virtual int ClientBotProbability() const = 0;
    virtual bool IsLevelRangeMatchingEnabled() const = 0;
    /// Always the value of `LiveServerUrl`.
    virtual std::string GetServerUrl() const = 0;
    virtual Engine::Task<bool> FetchAndActivateAsync() = 0;
    // In these typed lookups the caller brings its own fallback, unlike the named getters above,
    // which take no argument.
    virtual std::string GetString(const std::string& key, const std::string& defaultValue) const = 0;
    virtual bool GetBool(const std::string& key, bool defaultValue) const = 0;
    virtual int64_t GetLong(const std::string& key, int64_t defaultValue) const = 0;
    virtual double GetDouble(const std::string& key, double defaultValue) const = 0;

protected:
    // Protected and non-virtual: an implementation cannot be deleted through this interface, so
    // its owner must hold the concrete type.
    ~IRemoteConfigService() = default;
};

} // namespace Morvane::Template
