#pragma once

#include "engine/base/DateTime.h"
#include "engine/base/Event.h"
#include "engine/base/Ref.h"
#include "game/player/event/UserSpecialEventModel.h"
#include "game/tables/SpecRow.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Morvane::Template {

class IExchangeShopContext;
struct SpecialEventAttendData;
struct SpecialEventMissionData;
struct SpecialEventMissionRewardData;
struct SpecialEventPackageData;
struct SpecialEventScheduleData;

/// The keys under which the content modules keep their state in the season's progress.
struct SpecialEventModuleKeys {
    static constexpr const char* Gacha = "Gacha";
    static constexpr const char* Minigame = "Minigame";
};

/// What the free reward of the season allows now.
enum class ESpecialEventFreeRewardState { FreeAvailable = 0, AdAvailable = 1, Exhausted = 2 };
ENUM_NAMES(ESpecialEventFreeRewardState, FreeAvailable, AdAvailable, Exhausted)

/// The special event of the season the server clock is in: day missions, a score track fed by event points, an
/// attendance calendar, a free reward with extra claims after ads, the content modules' states, a ranking score,
/// pass boxes, an exchange shop and the season's packages. Everything it changes lives in the player's progress,
/// which belongs to one season and starts over when another season becomes active. Main thread only.
class ISpecialEventService {
public:
    virtual Engine::Event<>& OnChanged() = 0;
    virtual Engine::Event<>& OnSeasonChanged() = 0;
    virtual Engine::Event<>& OnEventActiveChanged() = 0;
    virtual SpecRow<SpecialEventScheduleData> ActiveSeason() = 0;
    /// Re-applies the season first when the clock has left the cached period.
    virtual bool IsEventActive() = 0;
    /// The smallest date without a season.
    virtual Engine::DateTime GetSeasonEndTime() = 0;
    virtual void EnsureSeasonApplied() = 0;
    /// Whether the schedule's season at now is `seasonIdx`; false without a clock or a table.
    virtual bool IsSeasonActiveNow(int seasonIdx) = 0;
    virtual int64_t GetRankingScore() = 0;
    /// Adds a positive amount and reports the season's total.
    virtual void AddRankingScore(int64_t amount) = 0;
    virtual void SubmitRankingScore() = 0;
    virtual void AddPassBoxCount(int count) = 0;
    virtual bool HasSeenOpenPopup() = 0;
    virtual void MarkOpenPopupSeen() = 0;
    /// The season's first UTC day is day 1; 0 without a season or a clock.
    virtual int GetUnlockedDay() = 0;
    virtual bool IsDayUnlocked(int day) = 0;
    /// Clears `list` and fills it with the season's missions by day; empty without a season.
    virtual void GetMissions(std::vector<SpecRow<SpecialEventMissionData>>& list) = 0;
    /// The mission's count in the season since the season began, once its day is unlocked; else 0.
    virtual int GetMissionProgress(const SpecialEventMissionData& mission) = 0;
    virtual bool IsMissionClearable(const SpecialEventMissionData& mission) = 0;
    virtual bool IsMissionCleared(int missionRowIdx) = 0;
    virtual void ClearMission(const SpecialEventMissionData& mission) = 0;
    virtual int GetEventScore() = 0;
    virtual int GetMaxScore() = 0;
    /// Clears `list` and fills it with the season's score track by order.
    virtual void GetMissionRewards(std::vector<SpecRow<SpecialEventMissionRewardData>>& list) = 0;
    virtual bool IsRewardClaimable(const SpecialEventMissionRewardData& reward) = 0;
    virtual bool IsRewardClaimed(int rewardOrder) = 0;
    virtual void ClaimReward(const SpecialEventMissionRewardData& reward) = 0;
    virtual SpecRow<SpecialEventAttendData> GetAttendData(int day) = 0;
    virtual int GetAttendMaxDay() = 0;
    virtual int GetAttendCurrentDay() = 0;
    virtual bool CanClaimAttendToday() = 0;
    virtual bool IsAttendAllClaimed() = 0;
    virtual bool IsAttendClaimed(int day) = 0;
    virtual bool IsAttendCurrentTarget(int day) = 0;
    /// Grants the day and moves to the next; the caller has checked that the day is today's claim.
    virtual void ClaimAttend(const SpecRow<SpecialEventAttendData>& day) = 0;
    virtual void RefreshAttendDailyGate() = 0;
    /// The stored JSON text of a content module's state; empty when none was written.
    virtual std::string GetModuleStateText(const std::string& moduleKey) = 0;
    /// Stores a content module's state; the progress raises its change event and is saved.
    virtual void SetModuleStateText(const std::string& moduleKey, std::string text) = 0;
    virtual int GetGachaCurrencyIdx() = 0;
    virtual int GetMinigameCurrencyIdx() = 0;
    /// At least 1.
    virtual int GetGachaDrawCost() = 0;
    virtual ESpecialEventFreeRewardState GetFreeRewardState() = 0;
    virtual bool TryClaimFreeReward(bool isAdClaim) = 0;
    virtual int GetAdClaimedCount() = 0;
    virtual int GetAdClaimLimit() = 0;
    /// The season's exchange shop, made on the first call and kept.
    virtual Engine::Ref<IExchangeShopContext> GetExchangeContext() = 0;
    /// Clears `list` and fills it with the season's packages by sort order.
    virtual void GetPackages(std::vector<SpecRow<SpecialEventPackageData>>& list) = 0;
    /// The season's period when the product is one of the active season's packages.
    virtual bool TryGetActiveSeasonPackagePeriod(int productIdx, Engine::DateTime& start, Engine::DateTime& end) = 0;

    /// A content module's state: a new one when none is stored or the stored text does not read.
    template <typename T> T GetModuleState(const std::string& moduleKey)
    {
        return UserSpecialEventModel::ReadModuleState<T>(GetModuleStateText(moduleKey));
    }
    template <typename T> void SetModuleState(const std::string& moduleKey, const T& value)
    {
        SetModuleStateText(moduleKey, UserSpecialEventModel::WriteModuleState(value));
    }

protected:
    ~ISpecialEventService() = default;
};

} // namespace Morvane::Template
