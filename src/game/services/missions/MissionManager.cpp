/*
 * Feeds gameplay, shop, currency and profile events into the user's mission scores and answers
 * queries about progress and rewards. Many handlers just pick a mission type;
 * AddMissionScoreByType or CountInMatch then finds the mission index and writes to the score
 * model, whose change event comes back out as OnMissionUpdate. Initialize supplies the user data
 * and builds the achievement tracker, which is fed alongside these scores. Per-match counts stay
 * in _matchCounts from one Gameplay phase to the next. AccumulateLoginScore has to reset the day
 * before it reads the login score.
 */
#include "game/services/missions/MissionManager.h"

#include "engine/base/NumberParse.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/ComponentRegistry.h"
#include "game/battle/rules/QuantumViewFrame.h"
#include "game/battle/rules/session/LocalPlayerSlotResolver.h"
#include "game/battle/rules/session/MatchPhaseTracker.h"
#include "game/battle/units/enemies/IEnemy.h"
#include "game/battle/units/enemies/damage/EnemyStatHandler.h"
#include "game/core/channels/AdsEventChannel.h"
#include "game/core/channels/EnemyEventChannel.h"
#include "game/core/channels/PlayerEventChannel.h"
#include "game/core/channels/StageEventChannel.h"
#include "game/core/channels/TimeEventChannel.h"
#include "game/core/events/EventHub.h"
#include "game/core/patterns/GlobalServiceLocator.h"
#include "game/devtools/BalanceTestMatchSession.h"
#include "game/player/UserDataManager.h"
#include "game/player/hero/UserCommanderModel.h"
#include "game/player/hero/UserHeroModel.h"
#include "game/player/mission/UserDailyMissionModel.h"
#include "game/player/mission/UserMissionScoreModel.h"
#include "game/player/models/UserCurrencyModel.h"
#include "game/player/models/UserInGameModel.h"
#include "game/player/models/UserInfoModel.h"
#include "game/player/shop/UserShopPurchaseModel.h"
#include "game/player/spell/UserSpellModel.h"
#include "game/services/missions/AchievementMissionTracker.h"
#include "game/tables/ISpecDataService.h"
#include "game/tables/ingame/SpecData_InGameUpgrade.h"
#include "game/tables/lobby/SpecData_MissionDaily.h"
#include "game/tables/reward/SpecData_CurrencyDef.h"
#include "lockstep/Runner.h"

#include <cmath>

namespace Morvane::Template {

REGISTER_COMPONENT(MissionManager);

MissionManager::MissionManager() = default;
MissionManager::~MissionManager() = default;

// Fetches tables and event channels. Initialize calls it again if the mission table is still
// missing, so it must stay repeatable.
void MissionManager::OnCreate()
{
    if (const auto specs = GlobalServiceLocator::Instance().Get<ISpecDataService>()) {
        const auto& manager = specs->Manager();
        _specMissionDef = manager->GetSpecData<SpecData_MissionDef>();
        _specDailyMisison = manager->GetSpecData<SpecData_MissionDaily>();
        _specMissionReward = manager->GetSpecData<SpecData_MissionReward>();
        _specCurrency = manager->GetSpecData<SpecData_CurrencyDef>();
        _specInGameUpgrade = manager->GetSpecData<SpecData_InGameUpgrade>();
    }
    const Engine::Ref<EventHub> hub = EventHub::Instance();
    _enemyEventChannel = hub->GetEvent<EnemyEventChannel>();
    _timeEventChannel = hub->GetEvent<TimeEventChannel>();
    _stageEventChannel = hub->GetEvent<StageEventChannel>();
    _adsEventChannel = hub->GetEvent<AdsEventChannel>();
    _playerEventChannel = hub->GetEvent<PlayerEventChannel>();
}

void MissionManager::OnEnable()
{
    // Before Initialize there are no user models to listen to, so enabling early connects nothing;
    // Initialize subscribes by itself.
    if (_userDataManager)
        Subscribe();
}

void MissionManager::OnDisable()
{
    Unsubscribe();
}

Engine::Task<> MissionManager::Initialize(Engine::Ref<UserDataManager> userDataManager)
{
    // Must come before the assignment: Unsubscribe finds the models through _userDataManager, and
    // after the swap it would look at the new user's models and leave the old ones connected.
    Unsubscribe();
    _userDataManager = std::move(userDataManager);
    // Covers a start in which the table service was not ready at OnCreate. Nothing is subscribed
    // at this point, so the channels can be replaced too.
    if (!_specMissionDef)
        OnCreate();
    _heroSummonMissionMap.clear();
    // Builds the hero lookup from the enumerator names: a type named Summon_21403 would be stored
    // under hero 21403. Names such as SummonSpell lack the underscore and are passed over, as is a
    // suffix that does not parse as a number. Renaming such an enumerator changes which hero it
    // counts.
    for (const EMissionType type : Engine::EnumValues<EMissionType>()) {
        const std::string_view name = *Engine::EnumName(type);
        constexpr std::string_view Prefix = "Summon_";
        if (!name.starts_with(Prefix))
            continue;
        if (const auto hero = Engine::ParseNumber<int>(name.substr(Prefix.size())))
            _heroSummonMissionMap[*hero] = type;
    }
    std::shared_ptr<SpecDataManager> specs;
    if (const auto service = GlobalServiceLocator::Instance().Get<ISpecDataService>())
        specs = service->Manager();
    // The tracker takes its models from the user data when it is built, so new user data needs a
    // new tracker. It has to exist before Subscribe, which also registers its events.
    _achievementTracker = Engine::New<AchievementMissionTracker>(_userDataManager, specs);
    Subscribe();
    co_return;
}

void MissionManager::Subscribe()
{
    // Both OnEnable and Initialize can get here; the flag keeps a handler from being attached
    // twice and counting each event double.
    if (_subscribed)
        return;
    _subscribed = true;
    if (_enemyEventChannel)
        _enemyEventChannel->OnEnemyDeath.Subscribe(this, &MissionManager::HandleEnemyDeath);
    if (_stageEventChannel)
        _stageEventChannel->OnStageStart.Subscribe(this, &MissionManager::HandleStageStart);
    if (_adsEventChannel)
        _adsEventChannel->OnAdComplete.Subscribe(this, &MissionManager::HandleAdComplete);
    if (_playerEventChannel) {
        _playerEventChannel->OnSpellSummoned.Subscribe(this, &MissionManager::HandleSpellSummoned);
        _playerEventChannel->OnSpawnHero.Subscribe(this, &MissionManager::HandleSpawnHero);
    }
    if (_timeEventChannel)
        _timeEventChannel->OnDateChanged.Subscribe(this, &MissionManager::HandleDateChanged);
    MatchPhaseTracker::OnPhaseChanged.Subscribe(this, &MissionManager::HandleMatchPhaseChanged);
    // Without user data only the channel and phase events are connected. Unsubscribe stops at the
    // same point, which keeps the two in step.
    if (!_userDataManager)
        return;
    if (const auto currency = _userDataManager->UserCurrencyModel())
        currency->OnAddCurrency.Subscribe(this, &MissionManager::HandleAddCurrency);
    if (const auto commander = _userDataManager->UserCommanderModel())
        commander->OnUpgradeSlotChanged.Subscribe(this, &MissionManager::HandleUpgradeSlotChanged);
    if (const auto heroes = _userDataManager->UserHeroModel())
        heroes->OnHeroLevelChanged.Subscribe(this, &MissionManager::HandleHeroLevelChanged);
    if (const auto spells = _userDataManager->UserSpellModel())
        spells->OnSpellLevelChanged.Subscribe(this, &MissionManager::HandleSpellLevelChanged);
    if (const auto shop = _userDataManager->UserShopPurchaseModel())
        shop->OnShopPurchaseChanged.Subscribe(this, &MissionManager::HandleShopPurchaseChanged);
    if (const auto info = _userDataManager->UserInfoModel())
        info->OnLevelChanged.Subscribe(this, &MissionManager::HandlePlayerLevelChanged);
    if (const auto scores = _userDataManager->UserMissionScoreModel()) {
        scores->OnMissionScoreChanged.Subscribe(this, &MissionManager::HandleMissionScoreChanged);
        scores->OnScopeOpened.Subscribe(this, &MissionManager::HandleScopeOpened);
    }
    if (const auto daily = _userDataManager->UserDailyMissionModel())
        daily->OnMissionRewardChanged.Subscribe(this, &MissionManager::HandleMissionRewardChanged);
    if (_achievementTracker)
        _achievementTracker->RegisterEvent();
}

// Mirrors Subscribe entry by entry, so an event added there needs its counterpart here. The models
// are looked up again, which works only while _userDataManager is the one used for subscribing.
void MissionManager::Unsubscribe()
{
    if (!_subscribed)
        return;
    _subscribed = false;
    if (_enemyEventChannel)
        _enemyEventChannel->OnEnemyDeath.Unsubscribe(this, &MissionManager::HandleEnemyDeath);
    if (_stageEventChannel)
        _stageEventChannel->OnStageStart.Unsubscribe(this, &MissionManager::HandleStageStart);
    if (_adsEventChannel)
        _adsEventChannel->OnAdComplete.Unsubscribe(this, &MissionManager::HandleAdComplete);
    if (_playerEventChannel) {
        _playerEventChannel->OnSpellSummoned.Unsubscribe(this, &MissionManager::HandleSpellSummoned);
        _playerEventChannel->OnSpawnHero.Unsubscribe(this, &MissionManager::HandleSpawnHero);
    }
    if (_timeEventChannel)
        _timeEventChannel->OnDateChanged.Unsubscribe(this, &MissionManager::HandleDateChanged);
    MatchPhaseTracker::OnPhaseChanged.Unsubscribe(this, &MissionManager::HandleMatchPhaseChanged);
    if (!_userDataManager)
        return;
    if (const auto currency = _userDataManager->UserCurrencyModel())
        currency->OnAddCurrency.Unsubscribe(this, &MissionManager::HandleAddCurrency);
    if (const auto commander = _userDataManager->UserCommanderModel())
        commander->OnUpgradeSlotChanged.Unsubscribe(this, &MissionManager::HandleUpgradeSlotChanged);
    if (const auto heroes = _userDataManager->UserHeroModel())
        heroes->OnHeroLevelChanged.Unsubscribe(this, &MissionManager::HandleHeroLevelChanged);
    if (const auto spells = _userDataManager->UserSpellModel())
        spells->OnSpellLevelChanged.Unsubscribe(this, &MissionManager::HandleSpellLevelChanged);
    if (const auto shop = _userDataManager->UserShopPurchaseModel())
        shop->OnShopPurchaseChanged.Unsubscribe(this, &MissionManager::HandleShopPurchaseChanged);
    if (const auto info = _userDataManager->UserInfoModel())
        info->OnLevelChanged.Unsubscribe(this, &MissionManager::HandlePlayerLevelChanged);
    if (const auto scores = _userDataManager->UserMissionScoreModel()) {
        scores->OnMissionScoreChanged.Unsubscribe(this, &MissionManager::HandleMissionScoreChanged);
        scores->OnScopeOpened.Unsubscribe(this, &MissionManager::HandleScopeOpened);
    }
    if (const auto daily = _userDataManager->UserDailyMissionModel())
        daily->OnMissionRewardChanged.Unsubscribe(this, &MissionManager::HandleMissionRewardChanged);
    if (_achievementTracker)
        _achievementTracker->UnRegisterEvent();
}

// Returns 0 without the mission table, and callers treat 0 as no mission.
int MissionManager::MissionIndex(EMissionType type) const
{
    return _specMissionDef ? _specMissionDef->ConvertType(type) : 0;
}

void MissionManager::AddMissionScoreByType(EMissionType type, int amount)
{
    // Amounts below 1 are dropped, so this path can only raise a score. Balance-test matches leave
    // the scores untouched.
    if (amount < 1 || BalanceTestMatchSession::IsActive)
        return;
    const int mission = MissionIndex(type);
    if (mission == 0 || !_userDataManager)
        return;
    if (const auto scores = _userDataManager->UserMissionScoreModel())
        scores->AddMissionScore(mission, amount);
}

// Counts within one match and offers the running count as a best value. If the stored best is 5,
// the third sale of a match offers 3 and the best stays; the sixth offers 6 and raises it.
void MissionManager::CountInMatch(EMissionType type)
{
    if (BalanceTestMatchSession::IsActive)
        return;
    const int mission = MissionIndex(type);
    if (mission == 0 || !_userDataManager)
        return;
    // A type not yet in the map starts at 0, so its first event gives 1. The count grows even
    // without a score model, and HandleScopeOpened can offer it again later.
    const int count = ++_matchCounts[static_cast<int>(type)];
    if (const auto scores = _userDataManager->UserMissionScoreModel())
        scores->RecordBestScore(mission, count);
}

// Takes a mission index instead of a type and skips the balance-test check that the regular
// counting paths make.
void MissionManager::AddTestScore(int missionIndex)
{
    if (_userDataManager)
        if (const auto scores = _userDataManager->UserMissionScoreModel())
            scores->AddMissionScore(missionIndex, 10);
    _onMissionUpdate.Raise();
}

bool MissionManager::IsLocalPlayer(int playerIndex)
{
    const int user = LocalPlayerSlotResolver::UserPlayerIndex().Value;
    // A positive resolved index decides alone; the running game is asked only when there is none.
    if (user > 0)
        return playerIndex == user;
    const Lockstep::Runner* game = QuantumViewFrame::RunningGame();
    if (!game)
        return false;
    // Only the first non-negative entry is compared; later local players are not considered.
    for (const int32_t local : game->LocalPlayers())
        if (local >= 0)
            return playerIndex == local;
    return false;
}

// Runs at login, on a date change and when a scope opens, so it has to cope with repeated calls on
// the same day.
void MissionManager::AccumulateLoginScore()
{
    if (!_userDataManager)
        return;
    const Engine::DateTime now = _timeEventChannel ? _timeEventChannel->GetNow() : Engine::DateTime::MinValue();
    const auto scores = _userDataManager->UserMissionScoreModel();
    // Both resets come before the login score is read. Otherwise yesterday's 1 would look like
    // today's login, and the new day would not be counted.
    if (scores)
        scores->PerformDailyResetIfNeeded(now);
    if (const auto daily = _userDataManager->UserDailyMissionModel())
        daily->PerformDailyResetIfNeeded(now);
    // Placed before the early return below, so achievements are checked even when there is no
    // login mission.
    if (_achievementTracker)
        _achievementTracker->HandleUserDataLoaded();
    const int login = MissionIndex(EMissionType::Login);
    if (login == 0 || !scores)
        return;
    // The first call of a day adds 1. Later calls find that 1 and pass the existing daily score to
    // the scopes instead of counting another login.
    if (scores->GetMissionDailyScore(login) < 1)
        scores->AddMissionScore(login, 1);
    else
        scores->ReflectDailyScoreToScopes(login);
}

int MissionManager::GetDailyMissionScore(int missionIndex)
{
    const auto scores = _userDataManager ? _userDataManager->UserMissionScoreModel() : nullptr;
    return scores ? scores->GetMissionDailyScore(missionIndex) : 0;
}

int MissionManager::GetAChievementScore(int missionIndex)
{
    const auto scores = _userDataManager ? _userDataManager->UserMissionScoreModel() : nullptr;
    return scores ? scores->GetMissionTotalScore(missionIndex) : 0;
}

bool MissionManager::CanClearMission(int missionIndex)
{
    if (IsClearDailyMission(missionIndex))
        return false;
    // A mission without a daily row cannot be cleared. With a TargetValue of 3, a daily score of 3
    // is enough.
    const auto row = _specDailyMisison ? _specDailyMisison->GetMissionData(missionIndex) : SpecRow<MissionDailyData>();
    return row && GetDailyMissionScore(missionIndex) >= row->TargetValue;
}

bool MissionManager::IsClearDailyMission(int missionIndex)
{
    const auto daily = _userDataManager ? _userDataManager->UserDailyMissionModel() : nullptr;
    return daily && daily->GetMissionClear(missionIndex);
}

// Sets the flag without testing the target; that test is CanClearMission, which the caller makes
// beforehand.
void MissionManager::ClearDailyMission(int missionIndex)
{
    if (const auto daily = _userDataManager ? _userDataManager->UserDailyMissionModel() : nullptr)
        daily->SetMissionClear(missionIndex);
    _onMissionClear.Raise(missionIndex);
}

void MissionManager::AddIapPurchaseScore(int productIndex, int count)
{
    if (count <= 0)
        return;
    // Each purchase counts in the general mission and, for the three listed products, in their own
    // mission too. Buying two of ProductIdxVIP adds 2 to InAppPurchase and 2 to PurchaseVIP.
    AddMissionScoreByType(EMissionType::InAppPurchase, count);
    if (productIndex == ProductIdxVIP)
        AddMissionScoreByType(EMissionType::PurchaseVIP, count);
    else if (productIndex == ProductIdxVVIP)
        AddMissionScoreByType(EMissionType::PurchaseVVIP, count);
    else if (productIndex == ProductIdxReleasePass)
        AddMissionScoreByType(EMissionType::PurchaseReleasePass, count);
}

void MissionManager::NotifySpellSold()
{
    // One sale feeds two separate tallies: the best count per match here, and the tracker's own
    // count, which is compared with its target at the result.
    CountInMatch(EMissionType::SellSpellInOneGame);
    if (_achievementTracker)
        _achievementTracker->HandleSpellSold();
}

void MissionManager::NotifySpellMerged()
{
    CountInMatch(EMissionType::MergeSpellInOneGame);
    if (_achievementTracker)
        _achievementTracker->HandleSpellMerged();
}

void MissionManager::NotifyAchievement(EAchievementEvent achievement, int value)
{
    if (_achievementTracker)
        _achievementTracker->Notify(achievement, value);
}

void MissionManager::NotifyStageResult(
    bool clear, EDifficultyLevel difficulty, EGameEndReason reason, int remainingLives, int maxLives, bool friendMatch)
{
    if (_achievementTracker)
        _achievementTracker->HandleStageResult(clear, difficulty, reason, remainingLives, maxLives, friendMatch);
}

int MissionManager::GetMissionRewardScore(EMissionPeriodType period)
{
    const auto daily = _userDataManager ? _userDataManager->UserDailyMissionModel() : nullptr;
    return daily ? daily->GetRewardScore(period) : 0;
}

bool MissionManager::CheckMissionReward(const MissionRewardData* reward)
{
    // A null reward or one already claimed gives false, so a tier can be claimed once while its
    // claimed flag stands.
    if (!reward || IsMissionRewardClaimed(reward->MissionPeriodType, reward->RewardOrder))
        return false;
    return GetMissionRewardScore(reward->MissionPeriodType) >= reward->Score;
}

bool MissionManager::IsMissionRewardClaimed(EMissionPeriodType period, int rewardOrder)
{
    const auto daily = _userDataManager ? _userDataManager->UserDailyMissionModel() : nullptr;
    return daily && daily->IsRewardClaimed(period, rewardOrder);
}

void MissionManager::ClaimMissionReward(EMissionPeriodType period, int rewardOrder)
{
    if (!_specMissionReward)
        return;
    const auto row = _specMissionReward->datas.First([&](const MissionRewardData& reward) {
        return reward.MissionPeriodType == period && reward.RewardOrder == rewardOrder;
    });
    // The tier is checked again here, so a call for an unknown, unreached or already claimed tier
    // changes nothing. Only the claim is stored; granting the reward is left to the caller.
    if (!row || !CheckMissionReward(&*row))
        return;
    if (const auto daily = _userDataManager ? _userDataManager->UserDailyMissionModel() : nullptr)
        daily->ClaimReward(period, rewardOrder);
}

void MissionManager::HandleEnemyDeath(const Engine::Ref<IEnemy>& enemy)
{
    const auto stats = enemy ? enemy->StatHandler() : Engine::Ref<EnemyStatHandler>();
    // A boss counts as BossKill only, not as a monster as well. An enemy that is null or has no
    // stats counts as MonsterKill.
    AddMissionScoreByType(
        stats && stats->EnemyType() == EEnemyType::Boss ? EMissionType::BossKill : EMissionType::MonsterKill, 1);
}

void MissionManager::HandleStageStart(const int32_t&)
{
    AddMissionScoreByType(EMissionType::TryStage, 1);
}

void MissionManager::HandleAdComplete()
{
    AddMissionScoreByType(EMissionType::WatchAds, 1);
}

// The sign of the amount picks the branch: spending feeds the use missions, gaining feeds the
// reward score. Zero does neither.
void MissionManager::HandleAddCurrency(const int& currencyIndex, const int64_t& amount)
{
    const ECurrencyType type = _specCurrency ? _specCurrency->ConvertType(currencyIndex) : ECurrencyType::None;
    // The sign is dropped so that a spend raises the score: -250 gold adds 250 to UseGold. Above
    // 16777216 single precision no longer holds every whole number, so -16777217 counts as
    // 16777216.
    if (amount < 0) {
        // Spend amounts pass through single precision, as the stored scores were counted.
        const int spent = static_cast<int>(std::trunc(std::fabs(static_cast<float>(amount))));
        if (type == ECurrencyType::Energy)
            AddMissionScoreByType(EMissionType::UseEnergy, spent);
        else if (type == ECurrencyType::Gold)
            AddMissionScoreByType(EMissionType::UseGold, spent);
        else if (type == ECurrencyType::Gem)
            AddMissionScoreByType(EMissionType::UseGem, spent);
    } else if (amount > 0 && type == ECurrencyType::MissionPoint && _userDataManager) {
        // Mission points gained raise the reward score that GetMissionRewardScore reads and the
        // reward tiers are measured against.
        if (const auto daily = _userDataManager->UserDailyMissionModel())
            daily->AddRewardScore(static_cast<int>(amount));
    }
}

void MissionManager::HandleUpgradeSlotChanged(const int&)
{
    AddMissionScoreByType(EMissionType::UpgradeCommander, 1);
}

void MissionManager::HandleHeroLevelChanged(const int&)
{
    AddMissionScoreByType(EMissionType::UpgradeHero, 1);
}

void MissionManager::HandleSpellLevelChanged(const int&)
{
    AddMissionScoreByType(EMissionType::UpgradeSpell, 1);
}

void MissionManager::HandleShopPurchaseChanged(const int&)
{
    AddMissionScoreByType(EMissionType::PurchaseDailyShop, 1);
}

void MissionManager::HandlePlayerLevelChanged(const int& level)
{
    const int mission = MissionIndex(EMissionType::PlayerLevel);
    if (mission == 0 || !_userDataManager)
        return;
    // The level is set and not added, because the event carries the new level itself: going from 7
    // to 8 must store 8, not 15.
    if (const auto scores = _userDataManager->UserMissionScoreModel())
        scores->SetMissionScore(mission, level);
}

void MissionManager::HandleSpellSummoned(const int32_t&, const int32_t& playerIndex)
{
    // The event carries a player index, so spells summoned by others in the match are filtered out
    // here.
    if (IsLocalPlayer(playerIndex))
        AddMissionScoreByType(EMissionType::SummonSpell, 1);
}

void MissionManager::HandleSpawnHero(const int32_t& heroIndex)
{
    // The hero's own mission is looked up by the exact index spawned, while the tracker reduces
    // the same index to its base hero. A hero without a Summon_ type still counts in the two
    // tallies below.
    if (const auto found = _heroSummonMissionMap.find(heroIndex); found != _heroSummonMissionMap.end())
        AddMissionScoreByType(found->second, 1);
    CountInMatch(EMissionType::SummonHeroInOneGame);
    if (_achievementTracker)
        _achievementTracker->HandleHeroSummoned(heroIndex);
}

void MissionManager::HandleMatchPhaseChanged(const EMatchPhase& phase)
{
    // Saving is deferred only during Gameplay. Any other phase turns that off, and at Result this
    // happens before the tracker writes the match's achievements.
    if (_userDataManager)
        if (const auto scores = _userDataManager->UserMissionScoreModel())
            scores->SetDeferredSave(phase == EMatchPhase::Gameplay);
    if (_achievementTracker)
        _achievementTracker->HandleMatchPhaseChanged(phase);
    if (phase == EMatchPhase::Gameplay) {
        // Cleared at the start and not at the result, so the last match's counts stay available to
        // HandleScopeOpened until the next one begins.
        _matchCounts.clear();
    } else if (phase == EMatchPhase::Result && _userDataManager && _specInGameUpgrade) {
        const auto inGame = _userDataManager->UserInGameModel();
        // Checked once the match reaches its result, against the level the in-game model holds
        // then. A level above the table's maximum counts as well.
        if (inGame
            && inGame->SpellSummonLevel() >= _specInGameUpgrade->GetMaxLevel(EInGameUpgradeType::UpgradeSummonLevel))
            AddMissionScoreByType(EMissionType::ReachMaxSummonLevel, 1);
    }
}

void MissionManager::HandleDateChanged(const Engine::DateTime&)
{
    // The new day is set up before the update is raised, so listeners read scores that are already
    // reset.
    AccumulateLoginScore();
    _onMissionUpdate.Raise();
}

void MissionManager::HandleMissionScoreChanged(const int&)
{
    _onMissionUpdate.Raise();
}

void MissionManager::HandleScopeOpened()
{
    // Comes before the balance-test check, so the resets and the login score are handled even
    // while match counts are held back.
    AccumulateLoginScore();
    if (!_userDataManager || BalanceTestMatchSession::IsActive)
        return;
    const auto scores = _userDataManager->UserMissionScoreModel();
    // Offers the match counts again so that a scope opened in mid-match receives them without
    // waiting for the next event. They go in as best values, so a count of 4 that is already
    // stored stays 4 instead of becoming 8.
    for (const auto& [type, count] : _matchCounts)
        if (const int mission = MissionIndex(static_cast<EMissionType>(type)); mission != 0 && scores)
            scores->RecordBestScore(mission, count);
}

void MissionManager::HandleMissionRewardChanged()
{
    _onMissionUpdate.Raise();
}

} // namespace Morvane::Template
