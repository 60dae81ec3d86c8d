/*
 * Holds today's buffs as saved data with one event for changes. Adding a buff updates the list,
 * count and time together, and the daily reset clears all three. Loading and ResetData raise the
 * same event, so one subscription is enough to stay current.
 */
#pragma once

#include "engine/base/DateTime.h"
#include "engine/base/Event.h"
#include "engine/reflect/Reflect.h"
#include "game/player/IDailyResettable.h"
#include "game/player/UserModel.h"

#include <vector>

namespace Morvane::Template {

struct UserDailyBuffData {
    std::vector<int> _acquiredBuffIdxList; // today's, in order, repeats allowed
    // Goes up by one with each entry added to the list and is zeroed together with it.
    int _todayAcquireCount = 0;
    Engine::DateTime _lastAcquireTimeUtc;
    // Compared with the current time to decide whether a reset is due, then set to that time.
    Engine::DateTime _lastResetDate;
    FIELDS(UserDailyBuffData, _acquiredBuffIdxList, _todayAcquireCount, _lastAcquireTimeUtc, _lastResetDate)
};

/// The daily buffs taken today.
class UserDailyBuffModel final : public UserModel<UserDailyBuffData>, public IDailyResettable {
public:
    explicit UserDailyBuffModel(Engine::Ref<ISaveService> saveService)
        : UserModel(std::move(saveService))
    {
    }

    // Refers to the live list, which changes with later adds and resets; CollectBuffIndices gives
    // a list to keep.
    const std::vector<int>& GetAcquiredBuffIdxList() const noexcept { return _data._acquiredBuffIdxList; }
    int TodayAcquireCount() const noexcept { return _data._todayAcquireCount; }
    const Engine::DateTime& LastAcquireTimeUtc() const noexcept { return _data._lastAcquireTimeUtc; }
    void AddAcquiredBuff(int buffIdx, const Engine::DateTime& now);
    /// A copy; empty when none was taken.
    std::vector<int> CollectBuffIndices() const { return _data._acquiredBuffIdxList; }

    void PerformDailyResetIfNeeded(const Engine::DateTime& now) override;
    void OnDataLoaded() override { OnChanged.Raise(); }
    void ResetData() override
    {
        _data = {};
        OnChanged.Raise();
    }

    Engine::Event<> OnChanged;
};

} // namespace Morvane::Template
