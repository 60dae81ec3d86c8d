/*
 * Declares a tracker with two kinds of entry: public handlers that its owner calls directly, and
 * private ones bound to events between RegisterEvent and UnRegisterEvent. Both write through a
 * shared recorder, while goals of the running match gather in a counter held by value. Tables,
 * channel and models are looked up once in the constructor, so a different user data manager needs
 * a new tracker.
 */
#pragma once

#include "engine/base/Object.h"
#include "engine/base/Ref.h"
#include "game/battle/rules/flow/EGameEndReason.h"
#include "game/matchmaking/EMatchPhase.h"
#include "game/services/missions/EAchievementEvent.h"
#include "game/services/missions/MatchAchievementCounter.h"
#include "game/tables/enums/EDifficultyLevel.h"

#include <memory>
#include <vector>

namespace Morvane::Template {

class AchievementScoreRecorder;
class BountyEventChannel;
class ElementRankAchievementChecker;
class GrowthLevelAchievementChecker;
class PassPurchaseAchievementChecker;
class SpecData_HeroDef;
class SpecData_PvPRankReward;
class SpecDataManager;
class UserDataManager;
class UserHeroModel;
class UserPvPPassModel;
struct BountyRewardSet;

/// Counts the achievement missions from battle results, what skills and menus report, bounties and model changes.
/// The mission service builds it and drives it from its own handlers.
class AchievementMissionTracker final : public Engine::Object {
public:
    // Compared with the value of a DragonEvolved report; other evolved heroes leave the match
    // count alone.
    static constexpr int FIRE_LORD_HERO_IDX = 21403;
    // A minimum, so a reported level of 17 also earns the mark.
    static constexpr int THOR_HAMMER_TARGET_LEVEL = 16;
    static constexpr const char* PVP_MASTER_RANK_KEY = "pvp_grade_master";
    // The grade a gamble must carry to touch the streak, whether it is won or lost.
    static constexpr int MYTHIC_GRADE = 6;

    AchievementMissionTracker(
        Engine::Ref<UserDataManager> userDataManager, const std::shared_ptr<SpecDataManager>& specs);
    ~AchievementMissionTracker() override;

    void RegisterEvent();
    void UnRegisterEvent();

    void HandleUserDataLoaded();
    void HandleMatchPhaseChanged(EMatchPhase phase);
    void HandleHeroSummoned(int heroIdx);
    void Notify(EAchievementEvent achievement, int value);
    void HandleStageResult(bool clear, EDifficultyLevel difficulty, EGameEndReason reason, int remainingLives,
        int maxLives, bool friendMatch);
    void HandleSpellMerged() { _matchCounter.AddSpellMerge(); }
    void HandleSpellSold() { _matchCounter.AddSpellSell(); }

    // Gives out the live counter, so changes made through the reference count toward the running
    // match. The reference lasts only as long as the tracker.
    MatchAchievementCounter& Counter() noexcept { return _matchCounter; }

private:
    void HandleBountyKilled(const int32_t& bounty, const int32_t& lane, const BountyRewardSet& rewards);
    void HandleBountyTimedOut(const int32_t& bounty, const int32_t& lane);
    void HandleHeroPurchased(const int& heroIdx);
    void HandlePvPPassChanged();
    void CheckOwnAllHeroes();
    void CheckPvPMaster();
    static bool IsLocalLane(int lane);

    Engine::Ref<UserDataManager> _userDataManager;
    std::shared_ptr<SpecData_HeroDef> _specHeroDef;
    std::shared_ptr<SpecData_PvPRankReward> _specPvPRankReward;
    Engine::Ref<BountyEventChannel> _bountyEventChannel;
    std::shared_ptr<AchievementScoreRecorder> _recorder;
    Engine::Owned<ElementRankAchievementChecker> _elementRankChecker;
    Engine::Owned<PassPurchaseAchievementChecker> _passPurchaseChecker;
    Engine::Owned<GrowthLevelAchievementChecker> _growthLevelChecker;
    MatchAchievementCounter _matchCounter;
    // Working list for the Result phase, kept as a member so its storage is reused.
    std::vector<EMissionType> _achievedBuffer;
    Engine::Ref<UserHeroModel> _heroModel;
    Engine::Ref<UserPvPPassModel> _pvpPassModel;
};

} // namespace Morvane::Template
