#pragma once

#include "engine/base/DateTime.h"
#include "engine/base/Event.h"
#include "engine/reflect/Reflect.h"
#include "game/player/IDailyResettable.h"
#include "game/player/UserModel.h"

#include <optional>
#include <vector>

namespace Morvane::Template {

struct UserPackageEntry {
    int _productIdx = 0;
    Engine::DateTime _startDate; // when the current exposure began
    int _activeCount = 0; // exposures outstanding
    FIELDS(UserPackageEntry, _productIdx, _startDate, _activeCount)
};

struct UserPackageCountEntry {
    int _productIdx = 0;
    int _count = 0;
    FIELDS(UserPackageCountEntry, _productIdx, _count)
};

/// An offer condition that may trigger once per scope.
struct UserPackageOnceConditionEntry {
    int _conditionKey = 0;
    int _scopeA = 0;
    int _scopeB = 0;
    FIELDS(UserPackageOnceConditionEntry, _conditionKey, _scopeA, _scopeB)
};

struct UserPackageData {
    std::vector<UserPackageEntry> _packageList;
    std::vector<UserPackageCountEntry> _dailyRegisterList;
    Engine::DateTime _lastDailyResetDate;
    std::vector<UserPackageCountEntry> _totalRegisterList;
    std::vector<UserPackageOnceConditionEntry> _consumedOnceConditionEntries;
    FIELDS(UserPackageData, _packageList, _dailyRegisterList, _lastDailyResetDate, _totalRegisterList,
        _consumedOnceConditionEntries)
};

/// The time-limited package offers shown to the player, how often each was registered, and the once-only offer
/// conditions already used.
class UserPackageModel final : public UserModel<UserPackageData>, public IDailyResettable {
public:
    explicit UserPackageModel(Engine::Ref<ISaveService> saveService)
        : UserModel(std::move(saveService))
    {
    }

    /// Nothing for a package already exposed.
    void ActivatePackage(int productIdx, const Engine::DateTime& nowUtc);
    /// Exposes again: the start moves to now and the outstanding count grows.
    void RegisterExposure(int productIdx, const Engine::DateTime& nowUtc);
    /// One exposure fewer; the entry goes below 1.
    void ConsumeExposure(int productIdx);
    void ClearExposure(int productIdx);
    int GetActiveCount(int productIdx) const;
    std::optional<Engine::DateTime> TryGetStartDate(int productIdx) const;
    int GetTodayRegisterCount(int productIdx) const { return CountOf(_data._dailyRegisterList, productIdx); }
    int GetTotalRegisterCount(int productIdx) const { return CountOf(_data._totalRegisterList, productIdx); }
    bool IsOnceConditionConsumed(int conditionKey, int scopeA, int scopeB) const;
    void ConsumeOnceCondition(int conditionKey, int scopeA, int scopeB);

    void PerformDailyResetIfNeeded(const Engine::DateTime& now) override;
    void OnDataLoaded() override { }
    void ResetData() override { _data = {}; }

    Engine::Event<int> OnPackageActivated;
    Engine::Event<int> OnPackageExposureChanged;

private:
    static int CountOf(const std::vector<UserPackageCountEntry>& list, int productIdx);
    static void Increment(std::vector<UserPackageCountEntry>& list, int productIdx);
    UserPackageEntry* Find(int productIdx)
    {
        return FindRecord<&UserPackageEntry::_productIdx>(_data._packageList, productIdx);
    }
    const UserPackageEntry* Find(int productIdx) const
    {
        return FindRecord<&UserPackageEntry::_productIdx>(_data._packageList, productIdx);
    }
    void Remove(int productIdx);
};

} // namespace Morvane::Template
