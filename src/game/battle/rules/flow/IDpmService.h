#pragma once

#include "engine/base/Task.h"

#include <cstdint>

namespace Morvane::Template {

/// Each player's damage over the whole match so far and his share of all players' damage; frozen at the end of
/// the match. Slots are zero-based.
class IDpmService {
public:
    virtual Engine::Task<> Initialize() = 0;
    virtual void Clear() = 0;
    virtual int64_t GetPlayerTotalDamage(int32_t playerIndex) const = 0;
    virtual int64_t GetTotalDamage() const = 0;
    /// 0..100.
    virtual float GetPlayerDpmPercent(int32_t playerIndex) const = 0;
    virtual void CaptureFinalSnapshot() = 0;

protected:
    ~IDpmService() = default;
};

} // namespace Morvane::Template
