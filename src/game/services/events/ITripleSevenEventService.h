#pragma once

#include "engine/base/Event.h"
#include "engine/base/Ref.h"
#include "engine/base/Task.h"

namespace Morvane::Template {

class UserDataManager;

/// The triple-seven ladder: waves cleared since the event's count began reach steps, claimed one at a time in order;
/// a claim pays its step and every step below it.
class ITripleSevenEventService {
public:
    virtual Engine::Event<>& OnChanged() = 0;
    virtual Engine::Task<> Initialize(Engine::Ref<UserDataManager> userDataManager) = 0;
    /// After the player data came from the backend.
    virtual void NotifyUserDataLoaded() = 0;
    /// Waves cleared since the count began; opens the count when it is missing.
    virtual int GetProgress() = 0;
    /// The last step of an unbroken run of reached conditions, from the lowest step; 0 for none.
    virtual int GetReachableStep() = 0;
    virtual bool IsStepClaimed(int step) = 0;
    virtual bool IsStepClaimable(int step) = 0;
    virtual bool HasClaimableStep() = 0;
    /// False without steps.
    virtual bool IsAllStepsClaimed() = 0;
    /// Claims the lowest reached step not yet claimed, if any, and keeps its rewards for `ShowPendingClaimEffect`.
    virtual void ClaimNextStep() = 0;
    virtual void ShowPendingClaimEffect() = 0;

protected:
    ~ITripleSevenEventService() = default;
};

} // namespace Morvane::Template
