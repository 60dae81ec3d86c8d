/*
 * Summons a PvP bounty matched to how fast the bot has lately dealt damage. It passes the same
 * gate as the co-op decision, then compares the health per second each table row demands with the
 * damage rate measured since the previous sample. The chosen row supplies the enemy's values and
 * up to two rewards for the spawn command. Both the damage sample and the spawn times live in the
 * bot's memory, so one call shapes the next.
 */
#include "game/battle/bots/decisions/BountySummonPvPDecision.h"

#include "game/battle/bots/BotCommandBridge.h"
#include "game/battle/bots/BotContext.h"
#include "game/battle/bots/decisions/BotDecisionFactory.h"
#include "game/battle/bots/decisions/BountySummonDecision.h"
#include "game/battle/rules/BountyRewardSet.h"
#include "game/battle/rules/QuantumViewFrame.h"
#include "game/battle/rules/economy/BountyRules.h"
#include "game/core/patterns/GlobalServiceLocator.h"
#include "game/core/util/DeterministicFP.h"
#include "game/services/IRewardService.h"
#include "game/tables/SpecDataManager.h"
#include "game/tables/ingame/SpecData_InGameCurrencyDef.h"
#include "game/tables/pvp/SpecData_PvPBounty.h"
#include "lockstep/Frame.h"
#include "simulation/rules/PlayerResourceMutation.h"

namespace Morvane::Template {

REGISTER_BOT_DECISION(BountySummonPvP, BountySummonPvPDecision)
REGISTER_BOT_PARAMETERS(BountySummonPvPDecisionParameters)

BountySummonPvPDecision::BountySummonPvPDecision(std::shared_ptr<BotDecisionParametersBase> parameters, int priority)
    : BotDecisionBase(parameters, priority)
    , _params(Require<BountySummonPvPDecisionParameters>("BountySummonPvPDecision", parameters))
{
}

bool BountySummonPvPDecision::CanExecute(BotContext& context)
{
    // The PvP test stands before the gate, so a co-op bot draws no random number here.
    if (!context.SpecManager || !context.IsPvp
        || !BountySummonDecision::PassesCommonGate(
            context, _params->InitialDelay(), _params->DecisionCooldown(), _params->SpawnChancePerTick()))
        return false;
    const auto table = context.SpecManager->GetSpecData<SpecData_PvPBounty>();
    return table && table->datas.size() > 0;
}

float BountySummonPvPDecision::MeasureDps(BotContext& context) const
{
    const Lockstep::Frame* frame = QuantumViewFrame::VerifiedOrPredicted();
    if (!frame)
        return 0.0f;
    const int64_t damage = PlayerResourceMutation::ReadDamage(*frame, context.PlayerIndex);
    const float now = BotContext::Now();
    const int64_t previousDamage = context.Memory.LastDamageSample;
    const float previousTime = context.Memory.LastDamageSampleTime;
    // The sample is replaced before the tests below, so even a call that returns 0 starts a new
    // interval. A missing frame leaves the old sample in place.
    context.Memory.LastDamageSample = damage;
    context.Memory.LastDamageSampleTime = now;
    const float elapsed = now - previousTime;
    if (previousTime <= 0 || elapsed < _params->DpsSampleMinSeconds() || damage <= previousDamage)
        return 0.0f;
    // Damage going from 1000 at second 10 to 4000 at second 20 gives 3000 / 10 = 300.
    return static_cast<float>(damage - previousDamage) / elapsed;
}

SpecRow<PvPBountyData> BountySummonPvPDecision::PickBounty(BotContext& context, const SpecData_PvPBounty& table) const
{
    const SpecRows<PvPBountyData>& rows = table.datas;
    if (rows.size() == 0)
        return {};
    // A lone row is taken without measuring, so the damage sample stays as it was.
    if (rows.size() == 1)
        return rows.Handle(0);
    // Measured once, ahead of the loop: a second call straight after would find no growth and
    // return 0.
    const float dps = MeasureDps(context);
    SpecRow<PvPBountyData> easiest;
    SpecRow<PvPBountyData> hardest;
    float easiestRate = 0.0f;
    float hardestRate = 0.0f;
    for (size_t i = 0; i < rows.size(); ++i) {
        const PvPBountyData& row = rows[i];
        // Keeps a zero or negative timeout out of the division below.
        if (row.Timeout <= 0)
            continue;
        const float required = static_cast<float>(row.EnemyHealth) / static_cast<float>(row.Timeout);
        if (!easiest || required < easiestRate) {
            easiest = rows.Handle(i);
            easiestRate = required;
        }
        // With a rate of 300 and a factor of 1.5, a row of 9000 health and 50 seconds needs 180
        // and passes (270), while one needing 250 fails (375). Among the rows that pass, the
        // largest need wins; on a tie the earlier row stays.
        if (dps >= _params->DpsSafetyFactor() * required && (!hardest || required > hardestRate)) {
            hardest = rows.Handle(i);
            hardestRate = required;
        }
    }
    if (hardest)
        return hardest;
    // No row within reach, as when the rate is 0 and every need is positive, falls back to the
    // easiest; the first row serves when no timeout is above zero.
    return easiest ? easiest : rows.Handle(0);
}

void BountySummonPvPDecision::Execute(BotContext& context)
{
    const auto table = context.SpecManager ? context.SpecManager->GetSpecData<SpecData_PvPBounty>() : nullptr;
    if (!table || table->datas.size() == 0)
        return;
    const SpecRow<PvPBountyData> row = PickBounty(context, *table);
    if (!row)
        return;
    const BountyRewardSet set = BountyRewardSet::FromSpec(row->RewardIndex, row->RewardAmount);
    const auto rewards = GlobalServiceLocator::Instance().Get<IRewardService>();
    const auto currencies = context.SpecManager->GetSpecData<SpecData_InGameCurrencyDef>();
    BountyCurrency first;
    BountyCurrency second;
    // Without the service both rewards keep their defaults and the spawn still goes out.
    if (rewards) {
        first = BountyRewardResolver::ResolveQuantumCurrency(
            set.FirstIndex, set.FirstAmount, rewards.TryGet(), currencies.get());
        if (set.HasSecond())
            second = BountyRewardResolver::ResolveQuantumCurrency(
                set.SecondIndex, set.SecondAmount, rewards.TryGet(), currencies.get());
    }
    // The PvP group is the row itself.
    BotCommandBridge::SubmitBountySpawn(context.PlayerIndex, row->Idx, row->EnemyIndex, row->Idx,
        DeterministicFP::FromLong(row->EnemyHealth), DeterministicFP::FromFloat(row->EnemySpeed),
        DeterministicFP::FromFloat(static_cast<float>(row->Timeout)),
        DeterministicFP::FromFloat(static_cast<float>(row->CoolTime)), first.Type, first.Amount, row->Damage,
        second.Type, second.Amount);
    // The shared gate reads both values, so this row's cool time can outlast the configured
    // cooldown.
    context.Memory.LastBountySpawnTime = BotContext::Now();
    context.Memory.LastBountyCoolTime = static_cast<float>(row->CoolTime);
}

} // namespace Morvane::Template
