#pragma once

#include "game/backend/CavrixResponse.h"
#include "game/backend/account/EAccountPlatformType.h"

#include <optional>
#include <string>

namespace Morvane::Template {

/// A Google or Apple account that a login answer lists as linked.
struct LinkedPlatform {
    EAccountPlatformType platformType = EAccountPlatformType::GUEST;
    std::string platformUserId;
};

/// Reads the linked platform accounts out of a login answer.
class LinkAccountDataReader final {
public:
    /// The first "linkAccountData" entry whose type reads (in any letter case, or as its number) as `AOS` or `iOS`
    /// and whose user id is not empty.
    std::optional<LinkedPlatform> TryGetFirstLinkedPlatform(const CavrixResponse<>& answer) const;
};

/// The device's identifier, which a guest account is bound to.
class LoginDeviceIdConfig final {
public:
    static std::string GetDeviceId();
};

} // namespace Morvane::Template
