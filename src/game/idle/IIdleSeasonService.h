#pragma once

#include "engine/base/CancellationSource.h"
#include "engine/base/DateTime.h"
#include "engine/base/Event.h"
#include "engine/base/Task.h"

#include <cstdint>
#include <string>

namespace Morvane::Template {

enum class EIdleSeasonLoadResult : int32_t { Failed = 0, Open = 1, Settling = 2, Maintenance = 3 };

/// The server's idle season schedule, held in memory for the idle services and screens: the season number, its
/// end, the player's tower, and the window in which idle mode counts as open.
class IIdleSeasonService {
public:
    /// Raised every time the open window is written.
    virtual Engine::Event<>& OnOpenScheduleChanged() = 0;
    virtual bool IsLoaded() const = 0;
    virtual int Season() const = 0;
    virtual const std::string& Tower() const = 0;
    virtual bool IsParticipant() const = 0;
    virtual const Engine::DateTime& SeasonEndUtc() const = 0;
    virtual const Engine::DateTime& NextSeasonStartUtc() const = 0;
    virtual Engine::Ticks NextSeasonStartRemain() const = 0;
    /// A backend error or a cancellation faults the task.
    virtual Engine::Task<EIdleSeasonLoadResult> LoadAsync(Engine::CancellationToken cancellation) = 0;
    virtual bool IsSeasonEnded(const Engine::DateTime& now) const = 0;
    virtual void ApplyParticipant(bool value) = 0;
    virtual Engine::Task<> RefreshOpenScheduleAsync(Engine::CancellationToken cancellation) = 0;
    /// Start inclusive, end exclusive.
    virtual bool IsSeasonOpenAt(const Engine::DateTime& now) const = 0;

protected:
    ~IIdleSeasonService() = default;
};

} // namespace Morvane::Template
