#pragma once

#include "engine/base/DateTime.h"
#include "engine/base/Event.h"
#include "engine/base/Ref.h"
#include "engine/reflect/Reflect.h"
#include "game/tables/SpecRow.h"

#include <cstdint>
#include <vector>

namespace Morvane::Template {

class IExchangeShopContext;
struct EventSeasonSkinGachaData;
struct EventSeasonSkinMissionData;
struct EventSeasonSkinPackageData;
struct EventSeasonSkinPityData;
struct EventSeasonSkinScheduleData;
struct GachaRolledItem;

/// Where the season-skin event's free reward stands for the player now.
enum class ESeasonSkinFreeRewardState { FreeAvailable = 0, AdAvailable = 1, Exhausted = 2 };
ENUM_NAMES(ESeasonSkinFreeRewardState, FreeAvailable, AdAvailable, Exhausted)

/// The season-skin event of the season the server clock is in: ticket draws from the season's pool, milestone and
/// cycle pity rewards, daily missions, a free reward with extra claims after ads, the exchange shop and the season's
/// packages. Every list query clears the caller's list and fills it. Main thread only.
class ISeasonSkinEventService {
public:
    virtual Engine::Event<>& OnChanged() = 0;
    virtual Engine::Event<>& OnSeasonChanged() = 0;
    virtual Engine::Event<>& OnEventActiveChanged() = 0;
    /// Raised with the season's new total draw count.
    virtual Engine::Event<int>& OnDrawCountChanged() = 0;
    virtual SpecRow<EventSeasonSkinScheduleData> ActiveSeason() = 0;
    /// Re-applies the season first when the clock has left the active season's period.
    virtual bool IsEventActive() = 0;
    /// The smallest date without a season or with dates that do not read.
    virtual Engine::DateTime GetSeasonEndTime() = 0;
    virtual void EnsureSeasonApplied() = 0;
    virtual int TotalDrawCount() = 0;
    /// At least 1; 1 without a season.
    virtual int GetTicketCostPerDraw() = 0;
    virtual int64_t GetTicketBalance() = 0;
    /// Charges the tickets and rolls `drawCount` prizes into `result`; false, charging nothing, when the event is
    /// not running, the tickets do not reach or the pool cannot be drawn. The prizes are not granted here.
    virtual bool TryDraw(int drawCount, std::vector<GachaRolledItem>& result) = 0;
    /// The season's milestones by draw count.
    virtual void GetPitySchedule(std::vector<SpecRow<EventSeasonSkinPityData>>& list) = 0;
    virtual bool IsPityClaimable(const EventSeasonSkinPityData& row) = 0;
    virtual bool IsPityClaimed(int drawCount) = 0;
    virtual void ClaimPity(const EventSeasonSkinPityData& row) = 0;
    /// Cycle pity rewards earned (one premium token each hundred draws) and not yet claimed.
    virtual int GetPendingCyclePityCount() = 0;
    /// Claims one pending cycle pity reward.
    virtual bool TryClaimCyclePity() = 0;
    virtual void GetGachaPool(std::vector<SpecRow<EventSeasonSkinGachaData>>& list) = 0;
    virtual int GetGachaTotalWeight() = 0;
    virtual bool ContainsRareReward(const std::vector<GachaRolledItem>& items) = 0;
    virtual ESeasonSkinFreeRewardState GetFreeRewardState() = 0;
    virtual bool TryClaimFreeReward(bool isAdClaim) = 0;
    virtual int GetAdClaimedCount() = 0;
    virtual int GetAdClaimLimit() = 0;
    virtual void GetMissions(std::vector<SpecRow<EventSeasonSkinMissionData>>& list) = 0;
    /// The mission's score since today's UTC midnight.
    virtual int GetMissionProgress(const EventSeasonSkinMissionData& row) = 0;
    virtual bool IsMissionClearable(const EventSeasonSkinMissionData& row) = 0;
    /// Cleared today (UTC).
    virtual bool IsMissionCleared(int missionRowIdx) = 0;
    virtual void ClearMission(const EventSeasonSkinMissionData& row) = 0;
    /// The event's exchange shop; the same object for the life of the service.
    virtual Engine::Ref<IExchangeShopContext> GetExchangeContext() = 0;
    /// The season's packages by `SortOrder`.
    virtual void GetPackages(std::vector<SpecRow<EventSeasonSkinPackageData>>& list) = 0;
    /// The season's period when `productIdx` is one of the active season's packages.
    virtual bool TryGetActiveSeasonPackagePeriod(int productIdx, Engine::DateTime& start, Engine::DateTime& end) = 0;

protected:
    ~ISeasonSkinEventService() = default;
};

} // namespace Morvane::Template
