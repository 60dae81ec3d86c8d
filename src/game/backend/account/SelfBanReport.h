#pragma once

#include <string>

namespace Morvane::Template {

/// What the cheat detectors do on a hit: report the account to the backend with the reason, without waiting for
/// the answer, and show the account-ban popup.
class SelfBanReport final {
public:
    static void Send(const std::string& reason);
};

} // namespace Morvane::Template
