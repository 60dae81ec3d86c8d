#pragma once

#include <cstdint>
#include <string_view>

namespace Morvane::Template {

/// The 30-day magic pass: its score is the pass points earned since the period began, and its premium track is the
/// pass product bought during the period. The pass screen claims the rewards itself.
class IMagicPassService {
public:
    virtual std::string_view ProductId() const = 0;
    virtual int64_t GetCurrentScore() const = 0;
    virtual bool IsPremiumActive() const = 0;
    /// Starts the first period when none was ever started.
    virtual void StartPeriodIfNeeded() = 0;
    virtual void ResetIfExpired() = 0;
    /// Starts a new period now, whatever is left of this one.
    virtual void ResetPass() = 0;

protected:
    ~IMagicPassService() = default;
};

} // namespace Morvane::Template
