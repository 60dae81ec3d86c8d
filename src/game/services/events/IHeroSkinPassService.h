#pragma once

#include "engine/base/DateTime.h"
#include "engine/base/Event.h"
#include "game/player/pass/UserPassRewardClaimSet.h"
#include "game/tables/SpecRow.h"

#include <string>
#include <vector>

namespace Morvane::Template {

struct EventHeroSkinPassMissionData;
struct EventHeroSkinPassScheduleData;

/// The hero-skin pass of the season the server clock is in: a ladder of one mission a step, each step counting from
/// the moment the step before it is achieved, with a free reward and a premium one bought for the season.
class IHeroSkinPassService {
public:
    virtual Engine::Event<>& OnChanged() = 0;
    virtual Engine::Event<>& OnSeasonChanged() = 0;
    virtual Engine::Event<>& OnEventActiveChanged() = 0;
    virtual SpecRow<EventHeroSkinPassScheduleData> ActiveSeason() = 0;
    virtual bool IsEventActive() = 0;
    /// The smallest date without a season.
    virtual Engine::DateTime GetSeasonEndTime() = 0;
    virtual void EnsureSeasonApplied() = 0;
    /// Clears `list` and fills it with the season's steps in order; empty without a season.
    virtual void GetMissions(std::vector<SpecRow<EventHeroSkinPassMissionData>>& list) = 0;
    virtual bool IsStepUnlocked(int step) = 0;
    /// The step's free reward is claimed.
    virtual bool IsStepCleared(int step) = 0;
    virtual int GetMissionProgress(const EventHeroSkinPassMissionData& row) = 0;
    virtual bool IsRewardClaimed(const EventHeroSkinPassMissionData& row, EPassRewardTrack track) = 0;
    virtual bool IsRewardClaimable(const EventHeroSkinPassMissionData& row, EPassRewardTrack track) = 0;
    virtual void ClaimReward(const EventHeroSkinPassMissionData& row, EPassRewardTrack track) = 0;
    /// For a premium reward the player picks, such as a relic of their choice.
    virtual void ClaimRewardWith(
        const EventHeroSkinPassMissionData& row, EPassRewardTrack track, int rewardIndex, int amount)
        = 0;
    virtual bool IsPremiumPurchased() = 0;
    /// Empty without a season or a store row.
    virtual std::string GetPremiumProductId() = 0;
    /// The season's period when `productIdx` is the active season's pass product.
    virtual bool TryGetActiveSeasonPassPeriod(int productIdx, Engine::DateTime& start, Engine::DateTime& end) = 0;

protected:
    ~IHeroSkinPassService() = default;
};

} // namespace Morvane::Template
