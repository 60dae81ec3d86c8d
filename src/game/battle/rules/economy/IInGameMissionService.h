#pragma once

#include "engine/base/Event.h"
#include "engine/base/Task.h"
#include "game/tables/enums/ESpellGrade.h"

#include <cstdint>
#include <vector>

namespace Morvane::Template {

/// The battle's small missions for the local player: progress, clears and their in-battle rewards. A scene service
/// that may be absent; callers skip their notice then.
class IInGameMissionService {
public:
    virtual Engine::Task<> Initialize() = 0;
    virtual void Clear() = 0;
    /// Raised with the mission index whenever it was evaluated.
    virtual Engine::Event<int32_t>& OnMissionChanged() = 0;
    /// Raised with the mission index, reward index and amount when it is cleared.
    virtual Engine::Event<int32_t, int32_t, int32_t>& OnMissionCleared() = 0;
    virtual bool IsCleared(int missionIndex) const = 0;
    virtual int GetProgress(int missionIndex) const = 0;
    virtual int GetMaxProgress(int missionIndex) const = 0;
    virtual const std::vector<int>& GetMissionValue(int missionIndex) const = 0;
    /// The spells a collect-spell mission asks for; empty for other missions.
    virtual const std::vector<int>& GetCollectSpellIndices(int missionIndex) const = 0;
    virtual bool IsCollectConditionMet(int missionIndex, int conditionIndex) const = 0;
    virtual void NotifyEnhance() = 0;
    virtual void NotifySell() = 0;
    virtual void NotifyGambleSummon(bool success, ESpellGrade targetGrade) = 0;
    virtual void NotifyNormalSummonAppear(ESpellGrade grade) = 0;

protected:
    ~IInGameMissionService() = default;
};

} // namespace Morvane::Template
