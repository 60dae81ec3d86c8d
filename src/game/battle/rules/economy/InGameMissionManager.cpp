/*
 * Tracks the battle's missions, pays their rewards and keeps a copy of their progress in the
 * simulation. Events and Notify calls either add to a stored counter or trigger a fresh reading of
 * the model, and both end in Evaluate, which grants, marks and announces a clear. Cleared flags
 * live in the user model, counters in _accumulated. Once the local slot is known, progress is
 * restored from the simulation's checkpoint, and from then on clears and a timed loop send it back
 * whenever it differs.
 */
#include "game/battle/rules/economy/InGameMissionManager.h"

#include "engine/base/Waits.h"
#include "engine/scene/ComponentRegistry.h"
#include "game/battle/rules/QuantumViewFrame.h"
#include "game/battle/rules/session/LocalPlayerSlotResolver.h"
#include "game/battle/rules/session/UnitOpCommandSender.h"
#include "game/battle/rules/stats/StatCalculator.h"
#include "game/battle/skills/services/InGameRewardCommandSender.h"
#include "game/battle/units/enemies/IEnemy.h"
#include "game/core/RLog.h"
#include "game/core/channels/BountyEventChannel.h"
#include "game/core/channels/EnemyEventChannel.h"
#include "game/core/events/EventHub.h"
#include "game/core/patterns/GlobalServiceLocator.h"
#include "game/core/util/GameSpeedHelper.h"
#include "game/player/UserDataManager.h"
#include "game/player/models/UserInGameModel.h"
#include "game/tables/ISpecDataService.h"
#include "game/tables/ingame/SpecData_InGameCurrencyDef.h"
#include "game/tables/spell/SpecData_Spell.h"
#include "lockstep/Frame.h"
#include "simulation/commands/MissionCheckpointCommand.h"
#include "simulation/systems/match/MissionCheckpointSystem.h"

#include <cmath>
#include <fmt/format.h>
#include <optional>
#include <utility>

namespace Morvane::Template {

REGISTER_COMPONENT(InGameMissionManager);

namespace {
// Shared empty list that lets the getters return a reference even for an unknown mission.
const std::vector<int> NoValues;

int FirstValue(const std::vector<int>& values)
{
    return values.empty() ? 0 : values[0];
}

// Separates missions whose progress exists only as a counter from those that can be read again
// from the model or the life total. Only the former put a count in the checkpoint; the others send
// 0.
bool IsCountedType(EInGameMissionType type)
{
    switch (type) {
    case EInGameMissionType::CollectCoin:
    case EInGameMissionType::CollectMagicStone:
    case EInGameMissionType::OwnMythicSpellCount:
    case EInGameMissionType::LeaveHeart:
    case EInGameMissionType::CollectSpell:
        return false;
    default:
        return true;
    }
}
} // namespace

// Call it before Initialize, which looks up only what is still null. Replacing the model while
// subscribed would leave the handlers on the old one, since Subscribe(false) detaches from the
// model held at that moment.
void InGameMissionManager::Bind(Engine::Ref<UserInGameModel> model, std::shared_ptr<SpecData_InGameMission> missions,
    std::shared_ptr<SpecData_Spell> spells, std::shared_ptr<SpecData_InGameCurrencyDef> currencies)
{
    _userInGameModel = std::move(model);
    _specMission = std::move(missions);
    _specSpell = std::move(spells);
    _specCurrencyDef = std::move(currencies);
}

Engine::Task<> InGameMissionManager::Initialize()
{
    if (const auto tables = GlobalServiceLocator::Instance().Get<ISpecDataService>()) {
        if (!_specMission)
            _specMission = tables->GetSpecData<SpecData_InGameMission>();
        if (!_specSpell)
            _specSpell = tables->GetSpecData<SpecData_Spell>();
        if (!_specCurrencyDef)
            _specCurrencyDef = tables->GetSpecData<SpecData_InGameCurrencyDef>();
    }
    if (!_userInGameModel)
        if (const auto data = GlobalServiceLocator::Instance().Get<UserDataManager>())
            _userInGameModel = data->UserInGameModel();
    if (!_statCalculator)
        _statCalculator = GlobalServiceLocator::Instance().Get<StatCalculator>();
    if (const auto hub = EventHub::Instance()) {
        _bountyEventChannel = hub->GetEvent<BountyEventChannel>();
        _enemyEventChannel = hub->GetEvent<EnemyEventChannel>();
    }

    // Both are emptied first, so a repeated Initialize neither doubles the missions nor keeps old
    // counts.
    _missions.clear();
    _accumulated.clear();
    if (_specMission) {
        for (const InGameMissionData& row : _specMission->datas) {
            // Skipped rows take no place in _missions. The position in that list is also the
            // checkpoint position, so a change to this filter or to the row order shifts which
            // mission a stored count belongs to.
            if (row.Hidden_Open || row.MissionType == EInGameMissionType::None)
                continue;
            _missions.push_back(MissionRuntime { row.MissionIndex, row.MissionType, row.Value });
        }
    }
    // Guards against attaching every handler twice when Initialize runs again without Clear.
    if (!_registered)
        Subscribe(true);
    EvaluateAll();
    // Stops the loop of an earlier Initialize before starting another, so that two never run side
    // by side. The linked token also ends the new one when this component is destroyed.
    _checkpointLoopCts.Cancel();
    _checkpointLoopCts = Engine::CancellationSource::Linked({ DestroyToken() });
    RunCheckpointLoopAsync(_checkpointLoopCts.Token()).Forget();
    co_return;
}

// Attach and detach must list the same events. The manager also listens to its own
// _onMissionCleared, which is how a clear leads to a checkpoint.
void InGameMissionManager::Subscribe(bool subscribe)
{
    _registered = subscribe;
    if (subscribe) {
        if (_enemyEventChannel) {
            _enemyEventChannel->OnEnemyDeath.Subscribe(this, &InGameMissionManager::HandleEnemyDeath);
            _enemyEventChannel->OnLifeChanged.Subscribe(this, &InGameMissionManager::HandleLifeChanged);
        }
        if (_userInGameModel) {
            _userInGameModel->OnCoinChanged.Subscribe(this, &InGameMissionManager::HandleCoinChanged);
            _userInGameModel->OnMagicStoneChanged.Subscribe(this, &InGameMissionManager::HandleMagicStoneChanged);
            _userInGameModel->OnSpellChanged.Subscribe(this, &InGameMissionManager::HandleSpellChanged);
        }
        if (_bountyEventChannel)
            _bountyEventChannel->OnBountyKilled.Subscribe(this, &InGameMissionManager::HandleBountyKilled);
        LocalPlayerSlotResolver::OnUserSlotResolved.Subscribe(this, &InGameMissionManager::HandleUserSlotResolved);
        _onMissionCleared.Subscribe(this, &InGameMissionManager::HandleMissionCleared);
        return;
    }
    if (_enemyEventChannel) {
        _enemyEventChannel->OnEnemyDeath.Unsubscribe(this, &InGameMissionManager::HandleEnemyDeath);
        _enemyEventChannel->OnLifeChanged.Unsubscribe(this, &InGameMissionManager::HandleLifeChanged);
    }
    if (_userInGameModel) {
        _userInGameModel->OnCoinChanged.Unsubscribe(this, &InGameMissionManager::HandleCoinChanged);
        _userInGameModel->OnMagicStoneChanged.Unsubscribe(this, &InGameMissionManager::HandleMagicStoneChanged);
        _userInGameModel->OnSpellChanged.Unsubscribe(this, &InGameMissionManager::HandleSpellChanged);
    }
    if (_bountyEventChannel)
        _bountyEventChannel->OnBountyKilled.Unsubscribe(this, &InGameMissionManager::HandleBountyKilled);
    LocalPlayerSlotResolver::OnUserSlotResolved.Unsubscribe(this, &InGameMissionManager::HandleUserSlotResolved);
    _onMissionCleared.Unsubscribe(this, &InGameMissionManager::HandleMissionCleared);
}

// Returns to the state before Initialize but keeps the tables and the model. Resetting
// _checkpointRestored lets the next match restore its own checkpoint, and resetting _lifeReceived
// stops an old life total from counting.
void InGameMissionManager::Clear()
{
    if (_registered)
        Subscribe(false);
    _missions.clear();
    _accumulated.clear();
    _currentLife = 0;
    _lifeReceived = false;
    _checkpointRestored = false;
    _checkpointLoopCts.Cancel();
}

void InGameMissionManager::OnDestroy()
{
    if (_registered)
        Subscribe(false);
    _checkpointLoopCts.Cancel();
}

const InGameMissionManager::MissionRuntime* InGameMissionManager::Find(int missionIndex) const
{
    for (const MissionRuntime& mission : _missions)
        if (mission.MissionIndex == missionIndex)
            return &mission;
    return nullptr;
}

bool InGameMissionManager::Holds(int spellIndex) const
{
    if (!_userInGameModel)
        return false;
    const auto spell = _userInGameModel->GetSpellByIndex(spellIndex);
    return spell && spell->_drawCount >= 1;
}

// Progress without the cap at the target; GetProgress applies that for display.
int InGameMissionManager::RawProgress(const MissionRuntime& mission) const
{
    switch (mission.Type) {
    case EInGameMissionType::CollectCoin:
        // The 64-bit balance is capped before narrowing: 3000000000 coins read as 2147483647
        // instead of wrapping to a negative number.
        return _userInGameModel ? static_cast<int>(std::min<int64_t>(_userInGameModel->Coin(), INT32_MAX)) : 0;
    case EInGameMissionType::CollectMagicStone:
        return _userInGameModel ? static_cast<int>(std::min<int64_t>(_userInGameModel->MagicStone(), INT32_MAX)) : 0;
    case EInGameMissionType::OwnMythicSpellCount: {
        int copies = 0;
        if (_userInGameModel && _specSpell)
            for (const UserInGameSpellData& held : _userInGameModel->GetAllSpells()) {
                const SpecRow<SpellData> row = _specSpell->GetSpellData(held._spellIndex);
                // Copies count, not distinct spells: two mythic spells held 2 and 1 times make 3.
                if (row && row->SpellGrade == ESpellGrade::Mythic)
                    copies += held._drawCount;
            }
        return copies;
    }
    case EInGameMissionType::LeaveHeart:
        // _currentLife starts at 0, so without _lifeReceived the mission would be met before any
        // life total arrived. With a limit of 3 it is met at 3 or below.
        return _lifeReceived && _currentLife <= FirstValue(mission.Value) ? 1 : 0;
    case EInGameMissionType::CollectSpell: {
        int held = 0;
        // Each listed spell adds at most 1 however many copies are held. A spell listed twice adds
        // 2, in step with MaxProgress, which is the length of the list.
        for (const int spell : mission.Value)
            held += Holds(spell) ? 1 : 0;
        return held;
    }
    default: {
        const auto found = _accumulated.find(mission.MissionIndex);
        return found == _accumulated.end() ? 0 : found->second;
    }
    }
}

// For BountyBeforeWave and LeaveHeart the first value is a limit on the wave or the life, not an
// amount to reach, so their target is a single success.
int InGameMissionManager::MaxProgress(const MissionRuntime& mission) const
{
    switch (mission.Type) {
    case EInGameMissionType::BountyBeforeWave:
    case EInGameMissionType::LeaveHeart:
        return 1;
    case EInGameMissionType::CollectSpell:
        return static_cast<int>(mission.Value.size());
    default:
        return FirstValue(mission.Value);
    }
}

bool InGameMissionManager::IsCleared(int missionIndex) const
{
    return _userInGameModel && _userInGameModel->IsMissionCleared(missionIndex);
}

int InGameMissionManager::GetProgress(int missionIndex) const
{
    const MissionRuntime* mission = Find(missionIndex);
    // Counters keep growing after a clear, so 12 kills for a target of 10 are shown as 10.
    return mission ? std::min(RawProgress(*mission), MaxProgress(*mission)) : 0;
}

int InGameMissionManager::GetMaxProgress(int missionIndex) const
{
    const MissionRuntime* mission = Find(missionIndex);
    return mission ? MaxProgress(*mission) : 0;
}

// The reference points into _missions and must not be kept across Clear or another Initialize.
const std::vector<int>& InGameMissionManager::GetMissionValue(int missionIndex) const
{
    const MissionRuntime* mission = Find(missionIndex);
    return mission ? mission->Value : NoValues;
}

const std::vector<int>& InGameMissionManager::GetCollectSpellIndices(int missionIndex) const
{
    const MissionRuntime* mission = Find(missionIndex);
    return mission && mission->Type == EInGameMissionType::CollectSpell ? mission->Value : NoValues;
}

bool InGameMissionManager::IsCollectConditionMet(int missionIndex, int conditionIndex) const
{
    const std::vector<int>& spells = GetCollectSpellIndices(missionIndex);
    // An index outside the list is simply not met, which also covers missions of other types, as
    // their list is empty here.
    return conditionIndex >= 0 && conditionIndex < static_cast<int>(spells.size())
        && Holds(spells[size_t(conditionIndex)]);
}

void InGameMissionManager::Accumulate(const MissionRuntime& mission, int amount)
{
    _accumulated[mission.MissionIndex] += amount;
    Evaluate(mission);
}

void InGameMissionManager::AccumulateType(EInGameMissionType type, int amount)
{
    // Evaluate raises events to outside listeners, so the loop goes by index and reads the size
    // again each turn rather than holding an iterator across those calls.
    for (size_t i = 0; i < _missions.size(); ++i)
        if (_missions[i].Type == type)
            Accumulate(_missions[i], amount);
}

void InGameMissionManager::EvaluateType(EInGameMissionType type)
{
    for (size_t i = 0; i < _missions.size(); ++i)
        if (_missions[i].Type == type)
            Evaluate(_missions[i]);
}

void InGameMissionManager::EvaluateAll()
{
    for (size_t i = 0; i < _missions.size(); ++i)
        Evaluate(_missions[i]);
}

void InGameMissionManager::Evaluate(const MissionRuntime& mission)
{
    // Copied because it is needed again after the cleared event, when the listeners have already
    // run.
    const int missionIndex = mission.MissionIndex;
    const int max = MaxProgress(mission);
    // A target of 0 would be met by a progress of 0, hence max > 0. Until the local slot is
    // resolved a finished mission stays open, and HandleUserSlotResolved evaluates it again.
    if (_userInGameModel && !_userInGameModel->IsMissionCleared(missionIndex) && max > 0 && RawProgress(mission) >= max
        && LocalPlayerSlotResolver::IsResolved()) {
        const SpecRow<InGameMissionData> row
            = _specMission ? _specMission->GetMissionData(missionIndex) : SpecRow<InGameMissionData> {};
        if (row)
            GrantReward(row->RewardIndex, row->RewardAmount);
        // Set before the event is raised, because the checkpoint sent from HandleMissionCleared
        // reads this flag. It also keeps later evaluations from paying again.
        _userInGameModel->SetMissionCleared(missionIndex, true);
        GrantMissionLuckyStone();
        // A mission without a table row still clears and is announced with reward 0 and amount 0.
        _onMissionCleared.Raise(missionIndex, row ? row->RewardIndex : 0, row ? row->RewardAmount : 0);
    }
    // Raised on every evaluation, cleared or not, so displays follow partial progress too.
    _onMissionChanged.Raise(missionIndex);
}

// Only coins and magic stones can be paid out in battle. Other currencies and unknown indices are
// logged and skipped, and Evaluate still marks the mission as cleared.
void InGameMissionManager::GrantReward(int rewardIndex, int rewardAmount)
{
    if (rewardAmount < 1)
        return;
    const auto currency
        = _specCurrencyDef ? _specCurrencyDef->GetByCurrencyIdx(rewardIndex) : SpecRow<InGameCurrencyDefData> {};
    if (!currency) {
        RLog::LogError(fmt::format("[InGameMission] 보상 재화 정의(CurrencyIdx {}) 누락 - 지급 실패", rewardIndex),
            "InGameMission");
        return;
    }
    if (currency->CurrencyType == ECurrencyType::MagicStone)
        InGameRewardCommandSender::GrantMagicStone(static_cast<int64_t>(rewardAmount));
    else if (currency->CurrencyType == ECurrencyType::Coin)
        GrantCoinWithBonus(rewardAmount);
    else
        RLog::LogError(fmt::format("[InGameMission] 인게임 지급 불가 재화({}) - CurrencyIdx {}",
                           Engine::EnumName(currency->CurrencyType).value_or("?"), rewardIndex),
            "InGameMission");
}

void InGameMissionManager::GrantCoinWithBonus(int amount)
{
    const float rate = _statCalculator ? _statCalculator->GetMissionCoinBonusRate(-1) : 0.0f;
    // Written as a negation so that a NaN rate also takes the path without a bonus.
    if (!(rate > 0.0f)) {
        InGameRewardCommandSender::GrantCoin(static_cast<int64_t>(amount));
        return;
    }
    // The bonus is split into whole coins and a remainder: 50 coins at a rate of 0.25 give 12.5,
    // so 62 are granted first and 0.5 in a second call.
    const double bonus = static_cast<double>(amount) * rate;
    const double whole = std::trunc(bonus);
    InGameRewardCommandSender::GrantCoin(static_cast<int64_t>(amount) + static_cast<int64_t>(whole));
    const double fraction = bonus - whole;
    if (fraction > 0.0)
        InGameRewardCommandSender::GrantCoin(static_cast<float>(fraction));
}

// Runs for every clear, whatever its own reward. The three sources are added up before the check
// and granted as a float, so fractions survive.
void InGameMissionManager::GrantMissionLuckyStone()
{
    if (!_statCalculator)
        return;
    float stones = _statCalculator->GetRelicStat(EStatType::MissionLuckyStone, -1);
    stones += _statCalculator->GetAwakeningStat(EStatType::MissionLuckyStone, -1);
    stones += _statCalculator->GetCommanderSkinStat(EStatType::MissionLuckyStone, -1);
    if (stones > 0.0f)
        InGameRewardCommandSender::GrantMagicStone(stones);
}

void InGameMissionManager::NotifyEnhance()
{
    AccumulateType(EInGameMissionType::EnhanceCount, 1);
}
void InGameMissionManager::NotifySell()
{
    AccumulateType(EInGameMissionType::SellCount, 1);
}

// One attempt can advance several missions: a failed mythic gamble counts as a try, a failure and
// a mythic failure, a successful one as a try and a mythic success.
void InGameMissionManager::NotifyGambleSummon(bool success, ESpellGrade targetGrade)
{
    AccumulateType(EInGameMissionType::GambleTryCount, 1);
    if (!success)
        AccumulateType(EInGameMissionType::GambleFailCount, 1);
    if (targetGrade == ESpellGrade::Mythic)
        AccumulateType(
            success ? EInGameMissionType::GambleMythicSuccessCount : EInGameMissionType::GambleMythicFailCount, 1);
}

void InGameMissionManager::NotifyNormalSummonAppear(ESpellGrade grade)
{
    if (grade == ESpellGrade::Legendary)
        AccumulateType(EInGameMissionType::NormalSummonLegendaryCount, 1);
    else if (grade == ESpellGrade::Mythic)
        AccumulateType(EInGameMissionType::NormalSummonMythicCount, 1);
}

void InGameMissionManager::HandleEnemyDeath(const Engine::Ref<IEnemy>& enemy)
{
    const int local = LocalPlayerSlotResolver::UserPlayerIndex().Value;
    // Lanes start at 0 and player indices at 1, so player 1 owns lane 0. While the local player is
    // unknown, every death counts.
    if (local < 1 || (enemy && local == enemy->Lane() + 1))
        AccumulateType(EInGameMissionType::KillMonster, 1);
}

void InGameMissionManager::HandleLifeChanged(const int32_t& current, const int32_t&, const int32_t&)
{
    _currentLife = current;
    _lifeReceived = true;
    EvaluateType(EInGameMissionType::LeaveHeart);
}

// Draw counts decide both types, so each spell change has them read again; no counter is involved.
void InGameMissionManager::HandleSpellChanged(const int&)
{
    EvaluateType(EInGameMissionType::CollectSpell);
    EvaluateType(EInGameMissionType::OwnMythicSpellCount);
}

void InGameMissionManager::HandleBountyKilled(const int32_t&, const int32_t& lane, const BountyRewardSet&)
{
    const PlayerSlot local = LocalPlayerSlotResolver::UserGlobalSlot();
    // The global slot is compared with the lane directly, without the shift used for enemy deaths.
    // An unresolved slot lets kills from every lane through.
    if (local.IsValid() && local.Value != lane)
        return;
    const int wave = _userInGameModel ? _userInGameModel->Wave() : 0;
    // Each mission has its own wave limit, so AccumulateType does not fit here. The limit is
    // exclusive: with 10, a kill on wave 9 counts and one on wave 10 does not.
    for (size_t i = 0; i < _missions.size(); ++i)
        if (_missions[i].Type == EInGameMissionType::BountyBeforeWave && wave < FirstValue(_missions[i].Value))
            Accumulate(_missions[i], 1);
}

void InGameMissionManager::HandleMissionCleared(const int32_t&, const int32_t&, const int32_t&)
{
    if (!_suppressCheckpointSend)
        SendMissionCheckpoint();
}

// The order matters: stored progress has to be in place before missions are evaluated, or a
// mission cleared earlier could be rewarded again. Sending is held back meanwhile, so several
// clears end in one checkpoint instead of one each.
void InGameMissionManager::HandleUserSlotResolved()
{
    RestoreCheckpointOnce();
    _suppressCheckpointSend = true;
    EvaluateAll();
    _suppressCheckpointSend = false;
    SendMissionCheckpoint();
}

bool InGameMissionManager::IsCheckpointDirty() const
{
    const Lockstep::Frame* frame = QuantumViewFrame::VerifiedOrPredicted();
    const PlayerSlot slot = LocalPlayerSlotResolver::UserGlobalSlot();
    // With nothing to compare against, the progress is taken as changed.
    if (!frame || !slot.IsValid())
        return true;
    // Positions beyond the mission list are expected to hold 0 and not cleared, so leftovers there
    // also count as a difference.
    for (int i = 0; i < CheckpointCount; ++i) {
        int count = 0;
        bool cleared = false;
        if (i < static_cast<int>(_missions.size())) {
            count = IsCountedType(_missions[size_t(i)].Type) ? RawProgress(_missions[size_t(i)]) : 0;
            cleared = IsCleared(_missions[size_t(i)].MissionIndex);
        }
        if (MissionCheckpointReader::ReadCount(*frame, slot.Value, i) != count
            || MissionCheckpointReader::ReadCleared(*frame, slot.Value, i) != cleared)
            return true;
    }
    return false;
}

void InGameMissionManager::SendMissionCheckpoint()
{
    // The comparison with the simulation's copy comes last and spares a command when nothing has
    // changed, which is the usual end of a quiet period.
    if (!QuantumViewFrame::RunningGame() || _missions.empty() || !IsCheckpointDirty())
        return;
    auto command = std::make_unique<MissionCheckpointCommand>();
    command->ActorLane = -1;
    command->RewardOrdinal = -1;
    // Position i is the place in _missions, the same mapping that IsCheckpointDirty and
    // RestoreCheckpointOnce use. All three have to change together.
    for (int i = 0; i < CheckpointCount && i < static_cast<int>(_missions.size()); ++i) {
        const MissionRuntime& mission = _missions[size_t(i)];
        command->Counts[size_t(i)] = IsCountedType(mission.Type) ? RawProgress(mission) : 0;
        command->Cleared[size_t(i)] = IsCleared(mission.MissionIndex) ? 1 : 0;
    }
    UnitOpCommandSender::Send(std::move(command));
}

void InGameMissionManager::RestoreCheckpointOnce()
{
    if (_checkpointRestored)
        return;
    // Set before the frame is looked at, so only the first call after a Clear does any work, even
    // if no frame was available then.
    _checkpointRestored = true;
    const Lockstep::Frame* frame = QuantumViewFrame::VerifiedOrPredicted();
    const PlayerSlot slot = LocalPlayerSlotResolver::UserGlobalSlot();
    if (frame && slot.IsValid() && _userInGameModel) {
        // Flags in the user model may come from before this restore, so they are reset before the
        // simulation's are applied.
        for (const MissionRuntime& mission : _missions)
            _userInGameModel->SetMissionCleared(mission.MissionIndex, false);
        for (int i = 0; i < CheckpointCount && i < static_cast<int>(_missions.size()); ++i) {
            const int count = MissionCheckpointReader::ReadCount(*frame, slot.Value, i);
            // A stored 0 leaves the local counter alone, so events counted before the slot was
            // resolved are kept; a positive count replaces it.
            if (count > 0)
                _accumulated[_missions[size_t(i)].MissionIndex] = count;
            if (MissionCheckpointReader::ReadCleared(*frame, slot.Value, i))
                _userInGameModel->SetMissionCleared(_missions[size_t(i)].MissionIndex, true);
        }
    }
    // Missions already complete count as cleared without a reward: the simulation's copy may predate their clear.
    if (_userInGameModel)
        for (const MissionRuntime& mission : _missions) {
            const int max = MaxProgress(mission);
            // The same completion test as in Evaluate, but without GrantReward. It has to follow
            // the restored counts, and it leaves the later EvaluateAll nothing to pay for these
            // missions.
            if (!IsCleared(mission.MissionIndex) && max > 0 && RawProgress(mission) >= max)
                _userInGameModel->SetMissionCleared(mission.MissionIndex, true);
        }
}

Engine::Task<> InGameMissionManager::RunCheckpointLoopAsync(Engine::CancellationToken token)
{
    // Every two seconds of the match's own time, on the tick that begins them: a wait on the frame clock ended a frame
    // earlier or later as the screens before the match had taken longer, and the checkpoint then went out a tick
    // apart in two runs of one seeded match.
    std::optional<int64_t> period;
    const auto nextPeriod = [&period] {
        const std::optional<double> now = GameSpeedHelper::MatchTime();
        if (!now)
            return false;
        const auto current = static_cast<int64_t>(std::floor(*now / CheckpointIntervalSeconds));
        // The first reading only records its period, since value_or then yields current itself.
        // With two-second periods, 3.9 lies in period 1 and 4.0 in period 2, so the wait ends at
        // 4.0. A jump over several periods ends it once.
        return std::exchange(period, current).value_or(current) != current;
    };
    // Cancelling the token ends the wait with an exception. Catching it here lets the task, which
    // nobody awaits, finish normally.
    try {
        while (true) {
            co_await Engine::WaitUntil(nextPeriod, token);
            SendMissionCheckpoint();
        }
    } catch (const Engine::OperationCanceled&) {
    }
}

} // namespace Morvane::Template
