#pragma once

namespace Morvane::Template {

/// Set while a balance-test match runs; player data is never uploaded meanwhile.
struct BalanceTestMatchSession {
    static inline bool IsActive = false;
};

} // namespace Morvane::Template
