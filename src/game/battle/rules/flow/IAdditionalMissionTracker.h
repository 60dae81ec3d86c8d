#pragma once

#include "game/backend/api/CXMatchRecords.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace Morvane::Template {

/// Counts how much the local player used each hero in the battle, for the stage report's per-hero missions.
class IAdditionalMissionTracker {
public:
    /// Counts `amount` (ignored below 1) for the root hero of `heroIdx`.
    virtual void Increment(int heroIdx, int64_t amount) = 0;
    /// One item per counted hero, in the order the heroes were first counted; nothing when none was.
    virtual std::optional<std::vector<CX::StageClearAdditionalMissionItem>> BuildPayload() const = 0;

protected:
    ~IAdditionalMissionTracker() = default;
};

} // namespace Morvane::Template
