#pragma once

#include "engine/reflect/Reflect.h"

#include <cstdint>
#include <string>

namespace Morvane::Template {

/// One reward as screens draw it: what and how many, with the keys of its frame, icon, name and description.
struct RewardSlotInfo {
    FIELDS(RewardSlotInfo, RewardIndex, Amount, FrameKey, IconKey, NameLocalKey, DescLocalKey)

    int32_t RewardIndex = 0;
    int64_t Amount = 0;
    std::string FrameKey;
    std::string IconKey;
    std::string NameLocalKey;
    std::string DescLocalKey;
};

} // namespace Morvane::Template
