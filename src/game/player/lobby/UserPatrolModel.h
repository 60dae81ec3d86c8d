/*
 * Keeps the time of the last patrol reward, the number of fast patrols and the date of the last
 * daily reset in one saved record. Changes to the count all pass through one setter, which raises
 * its event and saves. The reset date can also be stored alone, and it then reaches storage only
 * with a later save.
 */
#pragma once

#include "engine/base/DateTime.h"
#include "engine/base/Event.h"
#include "engine/reflect/Reflect.h"
#include "game/player/IDailyResettable.h"
#include "game/player/UserModel.h"

namespace Morvane::Template {

struct UserPatrolData {
    Engine::DateTime _patrolRewardTime; // rewards accrue from here
    int _fastPatrolRewardCount = 0; // claimed today
    Engine::DateTime _lastResetDate;
    FIELDS(UserPatrolData, _patrolRewardTime, _fastPatrolRewardCount, _lastResetDate)
};

/// When the patrol reward was last collected, and today's fast patrols.
class UserPatrolModel final : public UserModel<UserPatrolData>, public IDailyResettable {
public:
    explicit UserPatrolModel(Engine::Ref<ISaveService> saveService)
        : UserModel(std::move(saveService))
    {
    }

    const Engine::DateTime& GetRecentPatrolRewardTime() const noexcept { return _data._patrolRewardTime; }
    void SetRecentPatrolRewardTime(const Engine::DateTime& time);
    int GetFastPatrolCount() const noexcept { return _data._fastPatrolRewardCount; }
    void SetFastPatrolCount(int count);
    // Built on the setter, so with 2 stored it passes 3, and the event and the save follow from
    // there.
    void AddFastPatrolCount() { SetFastPatrolCount(_data._fastPatrolRewardCount + 1); }
    void ResetFastPatrolCount() { SetFastPatrolCount(0); }
    const Engine::DateTime& LastResetDate() const noexcept { return _data._lastResetDate; }
    /// Stores without saving.
    void UpdateLastResetDate(const Engine::DateTime& now) { _data._lastResetDate = now; }
    bool NeedsDailyReset(const Engine::DateTime& now) const;

    void PerformDailyResetIfNeeded(const Engine::DateTime& now) override;
    void OnDataLoaded() override;
    // Puts the defaults back in memory and raises both events; it does not save by itself.
    void ResetData() override
    {
        _data = {};
        RaiseAll();
    }

    Engine::Event<Engine::DateTime> OnPatrolRewardTimeChanged;
    // Carries no value: a handler reads the count back from the model, which is already updated
    // when this is raised.
    Engine::Event<> OnFastPatrolCountChanged;

private:
    void RaiseAll();
};

} // namespace Morvane::Template
