/*
 * Turns bounty results, gamble and evolution reports, stage results and profile changes into
 * achievement scores. Input arrives through the events bound in RegisterEvent or through direct
 * calls from the owner, and the tracker's own writes go through one shared recorder. Add is used
 * for running tallies, while RecordBest holds marks that must not pile up when they are checked
 * again. Goals within a single match gather in _matchCounter, which starts over at Gameplay and is
 * read at Result. HandleUserDataLoaded repeats the ownership and rank checks for progress made
 * before the events were bound.
 */
#include "game/services/missions/AchievementMissionTracker.h"

#include "game/battle/rules/session/LocalPlayerSlotResolver.h"
#include "game/core/RLog.h"
#include "game/core/channels/BountyEventChannel.h"
#include "game/core/events/EventHub.h"
#include "game/player/UserDataManager.h"
#include "game/player/hero/UserHeroModel.h"
#include "game/player/pass/UserPvPPassModel.h"
#include "game/services/missions/AchievementCheckers.h"
#include "game/services/missions/AchievementScoreRecorder.h"
#include "game/tables/SpecDataManager.h"
#include "game/tables/hero/SpecData_HeroDef.h"
#include "game/tables/pvp/SpecData_PvPRankReward.h"

#include <algorithm>

namespace Morvane::Template {

AchievementMissionTracker::AchievementMissionTracker(
    Engine::Ref<UserDataManager> userDataManager, const std::shared_ptr<SpecDataManager>& specs)
    : _userDataManager(std::move(userDataManager))
{
    // Without specs the table pointers stay null, and the methods that read them test for that
    // first.
    if (specs) {
        _specHeroDef = specs->GetSpecData<SpecData_HeroDef>();
        _specPvPRankReward = specs->GetSpecData<SpecData_PvPRankReward>();
    }
    _bountyEventChannel = EventHub::Instance()->GetEvent<BountyEventChannel>();
    // The recorder has to exist before the three checkers, which all receive this same instance.
    // The member _userDataManager is used from here on because the parameter was already moved
    // from in the initializer list.
    _recorder = std::make_shared<AchievementScoreRecorder>(
        _userDataManager, specs ? specs->GetSpecData<SpecData_MissionDef>() : nullptr);
    _elementRankChecker = Engine::New<ElementRankAchievementChecker>(_recorder);
    _passPurchaseChecker = Engine::New<PassPurchaseAchievementChecker>(_recorder, _userDataManager, specs);
    _growthLevelChecker = Engine::New<GrowthLevelAchievementChecker>(_recorder, _userDataManager);
    if (_userDataManager) {
        _heroModel = _userDataManager->UserHeroModel();
        _pvpPassModel = _userDataManager->UserPvPPassModel();
    }
}

AchievementMissionTracker::~AchievementMissionTracker() = default;

// Keeps no flag of its own, so calls must alternate with UnRegisterEvent; MissionManager ensures
// that with its _subscribed flag.
void AchievementMissionTracker::RegisterEvent()
{
    if (_bountyEventChannel) {
        _bountyEventChannel->OnBountyKilled.Subscribe(this, &AchievementMissionTracker::HandleBountyKilled);
        _bountyEventChannel->OnBountyTimedOut.Subscribe(this, &AchievementMissionTracker::HandleBountyTimedOut);
    }
    if (_heroModel)
        _heroModel->OnHeroPurchased.Subscribe(this, &AchievementMissionTracker::HandleHeroPurchased);
    if (_pvpPassModel)
        _pvpPassModel->OnChanged.Subscribe(this, &AchievementMissionTracker::HandlePvPPassChanged);
    _elementRankChecker->Subscribe();
    _passPurchaseChecker->Subscribe();
    _growthLevelChecker->Subscribe();
}

void AchievementMissionTracker::UnRegisterEvent()
{
    if (_bountyEventChannel) {
        _bountyEventChannel->OnBountyKilled.Unsubscribe(this, &AchievementMissionTracker::HandleBountyKilled);
        _bountyEventChannel->OnBountyTimedOut.Unsubscribe(this, &AchievementMissionTracker::HandleBountyTimedOut);
    }
    if (_heroModel)
        _heroModel->OnHeroPurchased.Unsubscribe(this, &AchievementMissionTracker::HandleHeroPurchased);
    if (_pvpPassModel)
        _pvpPassModel->OnChanged.Unsubscribe(this, &AchievementMissionTracker::HandlePvPPassChanged);
    _elementRankChecker->Unsubscribe();
    _passPurchaseChecker->Unsubscribe();
    _growthLevelChecker->Unsubscribe();
}

bool AchievementMissionTracker::IsLocalLane(int lane)
{
    // Player indexes count from 1 and lanes from 0, so player 2 owns lane 1. An index of 0 gives
    // -1, and then no lane counts as local.
    const int local = LocalPlayerSlotResolver::UserPlayerIndex().Value - 1;
    return local >= 0 && lane == local;
}

void AchievementMissionTracker::HandleBountyKilled(const int32_t&, const int32_t& lane, const BountyRewardSet&)
{
    if (IsLocalLane(lane))
        _recorder->Add(EMissionType::BountyKill, 1);
}

void AchievementMissionTracker::HandleBountyTimedOut(const int32_t&, const int32_t& lane)
{
    if (IsLocalLane(lane))
        _recorder->Add(EMissionType::BountyFail, 1);
}

void AchievementMissionTracker::HandleHeroPurchased(const int&)
{
    CheckOwnAllHeroes();
}

void AchievementMissionTracker::HandlePvPPassChanged()
{
    CheckPvPMaster();
}

void AchievementMissionTracker::CheckOwnAllHeroes()
{
    if (!_heroModel)
        return;
    // Only rows with ParentIdx 0 have to be owned. The first one not purchased ends the check
    // without a write.
    if (_specHeroDef)
        for (const HeroDefData& hero : _specHeroDef->datas)
            if (hero.ParentIdx == 0 && !_heroModel->IsPurchasedHero(hero.HeroIdx))
                return;
    // Written as a mark because the check runs again on each purchase and each data load; Add
    // would raise the score every time.
    _recorder->RecordBest(EMissionType::OwnAllHeroes, 1);
}

void AchievementMissionTracker::CheckPvPMaster()
{
    if (!_pvpPassModel || !_specPvPRankReward)
        return;
    const auto master = _specPvPRankReward->datas.First(
        [](const PvPRankRewardData& row) { return row.RankLocalKey == PVP_MASTER_RANK_KEY; });
    if (!master) {
        RLog::LogError(
            std::string("no PvP rank row ") + PVP_MASTER_RANK_KEY + " for the master tier achievement", "Mission");
        return;
    }
    // The limit comes from the rank table, so changing the row's Min_Score moves the goal. A score
    // equal to it already qualifies.
    if (_pvpPassModel->SeasonScore() >= master->Min_Score)
        _recorder->RecordBest(EMissionType::PvPMasterTier, 1);
}

// Purchase and pass events tell only of later changes, so what the player already holds is checked
// here. AccumulateLoginScore calls this after the daily resets, possibly several times in a
// session.
void AchievementMissionTracker::HandleUserDataLoaded()
{
    CheckOwnAllHeroes();
    CheckPvPMaster();
    _elementRankChecker->HandleUserDataLoaded();
    _passPurchaseChecker->HandleUserDataLoaded();
    _growthLevelChecker->HandleUserDataLoaded();
}

void AchievementMissionTracker::HandleMatchPhaseChanged(EMatchPhase phase)
{
    if (phase == EMatchPhase::Gameplay) {
        _matchCounter.Reset();
    } else if (phase == EMatchPhase::Result) {
        // The buffer is emptied by the call, so reusing it carries nothing over from the last
        // match. Each goal adds 1 however far it was passed: 25 summons still add 1 to
        // GameSummonHero12.
        _matchCounter.CollectAchieved(_achievedBuffer);
        for (const EMissionType type : _achievedBuffer)
            _recorder->Add(type, 1);
    }
}

void AchievementMissionTracker::HandleHeroSummoned(int heroIdx)
{
    _recorder->Add(EMissionType::SummonHeroTotal, 1);
    // Heroes with the same base index count as one distinct hero, although each summon still
    // raises the match's summon count. Without the hero table the raw index is used.
    _matchCounter.AddHeroSummon(_specHeroDef ? _specHeroDef->GetBaseHeroIdx(heroIdx) : heroIdx);
}

void AchievementMissionTracker::Notify(EAchievementEvent achievement, int value)
{
    switch (achievement) {
    case EAchievementEvent::GambleSucceeded:
        // The grade is tested first so that a win at another grade does not reach
        // ApplyMythicGamble and lengthen the streak. Wins at grades 6, 5, 6 and 6 therefore record
        // the mark on the last one.
        if (value == MYTHIC_GRADE && _matchCounter.ApplyMythicGamble(true))
            _recorder->RecordBest(EMissionType::MythicAlchemyStreak3, 1);
        break;
    case EAchievementEvent::GambleFailed:
        // A failure at any grade is tallied, but only one at the mythic grade breaks the streak.
        _recorder->Add(EMissionType::AlchemyFail, 1);
        if (value == MYTHIC_GRADE)
            _matchCounter.ApplyMythicGamble(false);
        break;
    case EAchievementEvent::ThorHammerDestroyed:
        _recorder->Add(EMissionType::ThorHammerBreak, 1);
        break;
    case EAchievementEvent::ThorHammerLevelReached:
        if (value >= THOR_HAMMER_TARGET_LEVEL)
            _recorder->RecordBest(EMissionType::ThorHammerReach16, 1);
        break;
    case EAchievementEvent::GhostyEvolveFailed:
        _recorder->Add(EMissionType::GhostyEvolveFail, 1);
        break;
    case EAchievementEvent::NineTailMerged:
        _matchCounter.AddNineTailMerge(value);
        break;
    case EAchievementEvent::DragonEvolved:
        if (value == FIRE_LORD_HERO_IDX)
            _matchCounter.AddFireLord();
        break;
    case EAchievementEvent::PvPFirstPlace:
        _recorder->Add(EMissionType::PvPFirstPlace, 1);
        break;
    case EAchievementEvent::None:
        break;
    }
}

void AchievementMissionTracker::HandleStageResult(
    bool clear, EDifficultyLevel difficulty, EGameEndReason reason, int remainingLives, int maxLives, bool friendMatch)
{
    const int level = static_cast<int>(difficulty);
    // Tutorial and any lower level leave before anything is counted, friend matches included.
    if (level <= static_cast<int>(EDifficultyLevel::Tutorial))
        return;
    if (friendMatch)
        _recorder->Add(EMissionType::PlayFriendMatch, 1);
    if (clear) {
        if (difficulty == EDifficultyLevel::Hell)
            _recorder->Add(EMissionType::ClearNightmare, 1);
        // Without this test, 0 of 0 lives would pass the equality below as an undamaged clear.
        if (remainingLives >= 1 && maxLives >= 1) {
            // Needs exactly one life left. When maxLives is 1, the same clear earns this mark and
            // the no-damage bit.
            if ((difficulty == EDifficultyLevel::Hard || difficulty == EDifficultyLevel::Hell) && remainingLives == 1)
                _recorder->RecordBest(EMissionType::ClearHardOneLife, 1);
            if (remainingLives == maxLives) {
                // The level picks one bit: level 2 gives 1 and level 4 gives 4. The clamp keeps
                // the shift from going negative or past bit 30.
                const int bit = 1 << std::clamp(level - 2, 0, 30);
                // Merging the bit into the stored total can only keep or raise the number, so
                // RecordBest works for a bit set too. A stored 1 with bit 4 becomes 5, and
                // repeating that clear leaves it at 5.
                _recorder->RecordBest(
                    EMissionType::NoDamageClearAllDiff, _recorder->GetTotal(EMissionType::NoDamageClearAllDiff) | bit);
            }
        }
    } else if (reason == EGameEndReason::GameConditionLost) {
        // An unsuccessful match counts as a failure only for this end reason; other endings add
        // nothing here.
        _recorder->Add(EMissionType::StageFail, 1);
    }
}

} // namespace Morvane::Template
