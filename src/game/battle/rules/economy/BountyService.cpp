/*
 * Connects the bounty tables, the simulation and the player's feedback. The spawn methods send a
 * command built from a table row. Once the bounty's entity exists, it is registered with its
 * rewards in _activeBounties, and its death or timeout removes it again and reports the outcome
 * through toasts and the bounty channel. RestoreFromSnapshot rebuilds that map from a frame. PvP
 * matches use their own table, whose rows can carry two rewards.
 */
#include "game/battle/rules/economy/BountyService.h"

#include "game/battle/rules/QuantumViewFrame.h"
#include "game/battle/rules/economy/BountyRules.h"
#include "game/battle/rules/flow/GameResultHandler.h"
#include "game/battle/rules/flow/IBattleCommandRecorder.h"
#include "game/battle/rules/session/LocalPlayerSlotResolver.h"
#include "game/battle/rules/session/UnitOpCommandSender.h"
#include "game/battle/rules/view/ViewPositionHelper.h"
#include "game/core/channels/BountyEventChannel.h"
#include "game/core/channels/ToastEventChannel.h"
#include "game/core/patterns/SceneServiceLocator.h"
#include "game/core/sound/ISoundService.h"
#include "game/core/util/DeterministicFP.h"
#include "game/services/IRewardService.h"
#include "game/tables/ingame/SpecData_InGameCurrencyDef.h"
#include "game/tables/pvp/SpecData_PvPBounty.h"
#include "game/tables/stage/SpecData_Bounty.h"
#include "lockstep/Frame.h"
#include "simulation/commands/BountySpawnCommand.h"
#include "simulation/state/BountyComponent.h"
#include "simulation/state/RuntimeConfig.h"

namespace Morvane::Template {

// Each dependency may be null: the methods check for it before use and skip the part that needs
// it.
BountyService::BountyService(std::shared_ptr<SpecData_Bounty> bounties, std::shared_ptr<SpecData_PvPBounty> pvpBounties,
    std::shared_ptr<SpecData_InGameCurrencyDef> currencies, Engine::Ref<BountyEventChannel> bountyChannel,
    Engine::Ref<ToastEventChannel> toastChannel, Engine::Ref<IRewardService> rewards, Engine::Ref<ISoundService> sounds)
    : _bounties(std::move(bounties))
    , _pvpBounties(std::move(pvpBounties))
    , _currencies(std::move(currencies))
    , _bountyChannel(std::move(bountyChannel))
    , _toastChannel(std::move(toastChannel))
    , _rewards(std::move(rewards))
    , _sounds(std::move(sounds))
{
}

namespace {
// Fills the fields both modes share. The caller still has to set the group index, the health and
// the reward currencies. The slot is 0-based, and speed and times are converted from float to the
// simulation's fixed-point numbers.
std::unique_ptr<BountySpawnCommand> BaseCommand(
    int idx, int enemyIndex, int slot, float speed, int timeout, int coolTime, int damage)
{
    auto command = std::make_unique<BountySpawnCommand>();
    command->BountyIdx = idx;
    command->EnemyIndex = enemyIndex;
    command->PlayerIndex = slot;
    command->EnemySpeed = DeterministicFP::FromFloat(speed);
    command->Timeout = DeterministicFP::FromFloat(static_cast<float>(timeout));
    command->CoolTime = DeterministicFP::FromFloat(static_cast<float>(coolTime));
    command->Damage = damage;
    return command;
}

// Player indices start at 1 and slots at 0, so slot 0 belongs to player 1.
bool IsLocalSlot(int slot)
{
    return LocalPlayerSlotResolver::UserPlayerIndex().Value == slot + 1;
}
} // namespace

void BountyService::SpawnBounty(const BountyData& row, int groupIndex, int globalPlayerIndex)
{
    // Without a running game nothing at all happens: no command, no toast and no cooldown on the
    // button.
    if (!QuantumViewFrame::RunningGame())
        return;
    // A reward the simulation has no code for goes out as type 0 with amount 0; GrantBountyReward
    // handles it when the bounty is killed.
    const BountyCurrency reward = BountyRewardResolver::ResolveQuantumCurrency(
        row.RewardIndex, row.RewardAmount, _rewards.TryGet(), _currencies.get());
    auto command = BaseCommand(
        row.Idx, row.EnemyIndex, globalPlayerIndex, row.EnemySpeed, row.Timeout, row.CoolTime, row.Damage);
    command->GroupIndex = groupIndex;
    command->EnemyHealth = Lockstep::Fixed::FromInt(row.EnemyHealth);
    command->RewardCurrencyType0 = reward.Type;
    command->RewardCurrencyAmount0 = reward.Amount;
    UnitOpCommandSender::Send(std::move(command));
    // Only the local player's own summons are recorded.
    if (IsLocalSlot(globalPlayerIndex))
        if (SceneServiceLocator* locator = SceneServiceLocator::Instance())
            if (const auto recorder = locator->Get<IBattleCommandRecorder>())
                recorder->Record(EBattleActionType::BountySummon, row.Idx);
    Toast(static_cast<int>(EToastType::Toast_Default02), SpawnedToastKey);
    // The button cools down at once; the simulation's own report of this cooldown is then skipped.
    _suppressNextLocalCooldown = true;
    if (_bountyChannel)
        _bountyChannel->CooldownStarted(static_cast<float>(row.CoolTime));
}

// Works like SpawnBounty, but sends up to two rewards and makes no entry in the command recorder.
void BountyService::SpawnBountyPvP(const PvPBountyData& row, int globalPlayerIndex)
{
    if (!QuantumViewFrame::RunningGame())
        return;
    const BountyRewardSet rewards = BountyRewardSet::FromSpec(row.RewardIndex, row.RewardAmount);
    const auto [first, second]
        = BountyRewardResolver::ResolveQuantumCurrencies(rewards, _rewards.TryGet(), _currencies.get());
    auto command = BaseCommand(
        row.Idx, row.EnemyIndex, globalPlayerIndex, row.EnemySpeed, row.Timeout, row.CoolTime, row.Damage);
    // No group is passed in for PvP, so the row's own index takes its place.
    command->GroupIndex = row.Idx;
    command->EnemyHealth = Lockstep::Fixed::FromInt(row.EnemyHealth);
    command->RewardCurrencyType0 = first.Type;
    command->RewardCurrencyAmount0 = first.Amount;
    command->RewardCurrencyType1 = second.Type;
    command->RewardCurrencyAmount1 = second.Amount;
    UnitOpCommandSender::Send(std::move(command));
    Toast(static_cast<int>(EToastType::Toast_Default02), SpawnedToastKey);
    // As in SpawnBounty, the cooldown is announced here at once, so the simulation's next report
    // for the local player must not announce it again.
    _suppressNextLocalCooldown = true;
    if (_bountyChannel)
        _bountyChannel->CooldownStarted(static_cast<float>(row.CoolTime));
}

void BountyService::OnBountyCooldownStarted(int playerIndex, float coolTime)
{
    const int local = LocalPlayerSlotResolver::UserPlayerIndex().Value;
    // The reported index is 0-based: local player 1 matches 0. Other players' reports leave before
    // the flag is read, so they cannot use up the suppression meant for the local one.
    if (local < 1 || playerIndex != local - 1)
        return;
    // Reading the flag also clears it. After a spawn the first local report is dropped, and the
    // next one reaches the channel with the simulation's cooldown.
    if (std::exchange(_suppressNextLocalCooldown, false))
        return;
    if (_bountyChannel)
        _bountyChannel->CooldownStarted(coolTime);
}

// Appends to the list without clearing it or removing duplicates, so an enemy with several
// matching rows appears several times.
void BountyService::AddEnemyKinds(const RuntimeConfig& config, std::vector<int32_t>& kinds) const
{
    if (config.IsPvpMode) {
        if (_pvpBounties)
            for (const PvPBountyData& row : _pvpBounties->datas)
                kinds.push_back(row.EnemyIndex);
        return;
    }
    // Outside PvP the config's wave stage is read as the difficulty level.
    if (_bounties)
        for (const SpecRow<BountyData>& row :
            _bounties->GetBountyListByDifficulty(static_cast<EDifficultyLevel>(config.WaveStage)))
            kinds.push_back(row->EnemyIndex);
}

// Writes to info only when it returns true.
bool BountyService::TryResolveBountyInfo(const Lockstep::Frame& frame, int bountyIdx, ActiveBountyInfo& info) const
{
    // A config of another type makes the cast null and is treated as not PvP.
    const auto* config = dynamic_cast<const RuntimeConfig*>(&frame.Config());
    if (config && config->IsPvpMode) {
        if (!_pvpBounties)
            return false;
        for (const PvPBountyData& row : _pvpBounties->datas) {
            if (row.Idx == bountyIdx) {
                info = ActiveBountyInfo { row.Idx, BountyRewardSet::FromSpec(row.RewardIndex, row.RewardAmount) };
                return true;
            }
        }
        return false;
    }
    const SpecRow<BountyData> row = _bounties ? _bounties->GetBountyData(bountyIdx) : SpecRow<BountyData> {};
    if (!row)
        return false;
    // Rows of this table have one reward. The two zeros mark the second as absent, and OnEnemyDied
    // skips it.
    info = ActiveBountyInfo { row->Idx, BountyRewardSet { row->RewardIndex, row->RewardAmount, 0, 0 } };
    return true;
}

// Fails without changing the map when the entity has no bounty component or its index has no row.
// Registering an entity again overwrites its entry and adds no second one.
bool BountyService::Register(const Lockstep::Frame& frame, Lockstep::EntityHandle entity)
{
    const BountyComponent* bounty = frame.TryGet<BountyComponent>(entity);
    ActiveBountyInfo info;
    if (!bounty || !TryResolveBountyInfo(frame, bounty->BountyIdx, info))
        return false;
    _activeBounties[entity] = info;
    return true;
}

// Reads the predicted frame and plays the summon sound only if the entity turned out to be a known
// bounty.
void BountyService::TryRegisterBountyEntity(Lockstep::EntityHandle entity)
{
    const Lockstep::Frame* frame = QuantumViewFrame::Predicted();
    if (frame && Register(*frame, entity))
        Play(static_cast<int>(ESoundType::SFX_InGame_BountySummon));
}

// Calls Register directly, so bounties that were already on the field come back without a summon
// sound.
void BountyService::RestoreFromSnapshot()
{
    const Lockstep::Frame* frame = QuantumViewFrame::VerifiedOrPredicted();
    // Without a frame there is nothing to rebuild from, so the current entries are kept.
    if (!frame)
        return;
    _activeBounties.clear();
    frame->ForEach<BountyComponent>(
        [&](Lockstep::EntityHandle entity, const BountyComponent&) { Register(*frame, entity); });
}

void BountyService::OnEnemyDied(Lockstep::EntityHandle entity, int playerIndex)
{
    const auto found = _activeBounties.find(entity);
    // Ordinary enemies are not in the map and end here.
    if (found == _activeBounties.end())
        return;
    // Copied first, because erasing invalidates the iterator and the rewards are still needed
    // below.
    const ActiveBountyInfo info = found->second;
    _activeBounties.erase(found);
    // Raised before the lane check, so in PvP listeners also learn of kills in other lanes.
    if (_bountyChannel)
        _bountyChannel->AnyLaneBountyKilled(info.Idx, playerIndex);
    // In PvP only the player's own lane gets the reward, toast, sound and kill event. In other
    // modes the player index is not checked.
    if (ViewPositionHelper::IsPvpMode() && playerIndex != ViewPositionHelper::MyLane())
        return;
    GrantBountyReward(info.Rewards.FirstIndex, info.Rewards.FirstAmount);
    // A second reward needs both an index and an amount above 0.
    if (info.Rewards.SecondIndex > 0 && info.Rewards.SecondAmount > 0)
        GrantBountyReward(info.Rewards.SecondIndex, info.Rewards.SecondAmount);
    Toast(static_cast<int>(EToastType::Toast_BossClear), KilledToastKey);
    if (_bountyChannel)
        _bountyChannel->BountyKilled(info.Idx, playerIndex, info.Rewards);
    Play(static_cast<int>(ESoundType::SFX_InGame_Bountykill));
}

void BountyService::OnBountyTimedOut(Lockstep::EntityHandle entity, int bountyIdx, int playerIndex)
{
    // Removing the entry decides which ending counts: a timeout reported after the death finds
    // nothing and stops, and a death after the timeout is ignored in the same way.
    if (_activeBounties.erase(entity) == 0)
        return;
    if (ViewPositionHelper::IsPvpMode() && playerIndex != ViewPositionHelper::MyLane())
        return;
    Toast(static_cast<int>(EToastType::Toast_Negative_NoneTouch), TimedOutToastKey);
    if (_bountyChannel)
        _bountyChannel->BountyTimedOut(bountyIdx, playerIndex);
}

// Pays only what the simulation does not. A coin reward returns early, while another known in-game
// currency or a different reward type goes to AddReward. A currency without a table row is not
// granted.
void BountyService::GrantBountyReward(int rewardIndex, int amount)
{
    if (!_rewards)
        return;
    if (_rewards->GetRewardType(rewardIndex) == ERewardType::InGameCurrency) {
        // The simulation pays coins, magic stones and battle points itself.
        const auto currency
            = _currencies ? _currencies->GetByCurrencyIdx(rewardIndex) : SpecRow<InGameCurrencyDefData> {};
        if (!currency || currency->CurrencyType == ECurrencyType::Coin
            || currency->CurrencyType == ECurrencyType::MagicStone
            || currency->CurrencyType == ECurrencyType::PvpBattlePoint)
            return;
    }
    _rewards->AddReward(rewardIndex, amount);
}

// Toasts stop once the game result is in. Sounds and channel events do not pass this check and
// still go out.
void BountyService::Toast(int type, const char* key) const
{
    if (_toastChannel && !GameResultHandler::IsEnded())
        _toastChannel->RequestToastOpen(static_cast<EToastType>(type), key, {});
}

// The sound is started and not waited for.
void BountyService::Play(int sound) const
{
    if (_sounds)
        _sounds->PlayAsync(static_cast<ESoundType>(sound)).Forget();
}

} // namespace Morvane::Template
