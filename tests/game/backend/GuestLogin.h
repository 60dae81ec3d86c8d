#pragma once

#include "game/backend/api/CXAccountRecords.h"

#include <string>
#include <utility>

namespace BackendClientTesting {

/// What a first start on `deviceId` asks of the backend: that device's guest account, in English.
inline CX::AccountCreateAccountOrLoginRequest GuestLogin(std::string deviceId)
{
    return { .platform_type = "GUEST",
        .platform_data = std::move(deviceId),
        .originalSystemCode = "English",
        .language = "en" };
}

} // namespace BackendClientTesting
