#pragma once

#include "engine/base/DateTime.h"
#include "engine/base/Event.h"
#include "engine/reflect/Reflect.h"
#include "game/player/IDailyResettable.h"
#include "game/player/UserModel.h"

namespace Morvane::Template {

struct UserAttendanceData {
    int _currentDay = 1; // the next day to claim, from 1
    Engine::DateTime _lastClaimDate;
    bool _canClaimToday = true;
    FIELDS(UserAttendanceData, _currentDay, _lastClaimDate, _canClaimToday)
};

/// The seven-day attendance track: the next day to claim and whether today's claim is open.
class UserAttendanceModel final : public UserModel<UserAttendanceData>, public IDailyResettable {
public:
    static constexpr int MaxDay = 7;

    explicit UserAttendanceModel(Engine::Ref<ISaveService> saveService)
        : UserModel(std::move(saveService))
    {
    }

    int CurrentDay() const noexcept { return _data._currentDay; }
    const Engine::DateTime& LastClaimDate() const noexcept { return _data._lastClaimDate; }
    bool CanClaimToday() const noexcept { return _data._canClaimToday; }
    bool IsAllClaimed() const noexcept { return _data._currentDay > MaxDay; }
    bool IsClaimed(int day) const noexcept { return day < _data._currentDay; }
    bool IsCurrentClaimTarget(int day) const noexcept { return day == _data._currentDay; }
    /// Takes today's day; the caller checks that a claim is open.
    void Claim(const Engine::DateTime& now);

    /// Opens the claim on a new UTC day after the last claim; a finished track stays closed.
    void PerformDailyResetIfNeeded(const Engine::DateTime& now) override;
    void OnDataLoaded() override;
    void ResetData() override
    {
        _data = {};
        OnAttendanceChanged.Raise();
    }

    Engine::Event<> OnAttendanceChanged;
};

} // namespace Morvane::Template
