/*
 * Listens for bounty kills while equipped and, on a won roll, grants a scaled extra share of the
 * rewards that came with the event. The handler checks ownership, rolls once for the whole kill
 * and tries each reward in turn. The mission count and the effect follow only if at least one
 * reward gave a bonus. Equipping subscribes to the channel and unequipping must undo it.
 */
#include "game/battle/skills/impl/BountyBonusSkill.h"

#include "engine/base/Random.h"
#include "engine/base/Rounding.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"
#include "game/battle/rules/BountyRewardSet.h"
#include "game/battle/skills/SkillEffect.h"
#include "game/battle/skills/services/HeroUseMissionCounter.h"
#include "game/battle/skills/services/InGameRewardCommandSender.h"
#include "game/battle/units/common/IUnit.h"
#include "game/core/channels/BountyEventChannel.h"
#include "game/core/events/EventHub.h"
#include "game/core/patterns/GlobalServiceLocator.h"
#include "game/services/IRewardService.h"
#include "game/tables/ISpecDataService.h"
#include "game/tables/ingame/SpecData_InGameCurrencyDef.h"

namespace Morvane::Template {

REGISTER_COMPONENT(BountyBonusSkill);

void BountyBonusSkill::OnPassiveActivate()
{
    _chance = GetSkillLevelValue(0) / 100.0f;
    _multiplier = GetSkillLevelValue(1);
}

void BountyBonusSkill::OnEquip(const Engine::Ref<IUnit>& owner)
{
    _ownerTransform = owner ? owner->GetTransform() : Engine::Ref<Engine::Node>();
    // Without an event hub the channel reference stays empty, and the skill then hears of no
    // kills.
    if (EventHub::HasInstance())
        _bountyEventChannel = EventHub::Instance()->GetEvent<BountyEventChannel>();
    if (auto* channel = _bountyEventChannel.TryGet())
        channel->OnBountyKilled.Subscribe(this, &BountyBonusSkill::HandleBountyKilled);
}

void BountyBonusSkill::OnUnequip(const Engine::Ref<IUnit>&)
{
    if (auto* channel = _bountyEventChannel.TryGet())
        channel->OnBountyKilled.Unsubscribe(this, &BountyBonusSkill::HandleBountyKilled);
    _bountyEventChannel = {};
    _ownerTransform = {};
}

void BountyBonusSkill::HandleBountyKilled(const int32_t&, const int32_t&, const BountyRewardSet& rewards)
{
    // Comes before the roll, so kills handled for a hero that isn't the user's neither draw a
    // random number nor grant anything.
    if (!InGameRewardCommandSender::IsUserOwned(_context))
        return;
    if (Engine::Random::Shared().Value() > _chance)
        return;
    bool granted = TryGrantBonus(rewards.FirstIndex, rewards.FirstAmount);
    // The call stands left of the || on purpose: with granted first, a successful first bonus
    // would short-circuit and the second reward would never be tried.
    if (rewards.HasSecond())
        granted = TryGrantBonus(rewards.SecondIndex, rewards.SecondAmount) || granted;
    if (!granted)
        return;
    HeroUseMissionCounter::Count(_context);
    SpawnBonusEffect();
}

void BountyBonusSkill::SpawnBonusEffect()
{
    if (_ownerTransform)
        SkillEffect::Show(*this, _bonusEffectType, _ownerTransform->Position());
}

bool BountyBonusSkill::TryGrantBonus(int rewardIndex, int rewardAmount) const
{
    // Only the part above the normal reward is paid. A multiplier of 1.5 on 5 gives 2.5, cut to 2;
    // on 1 it gives 0.5, cut to 0, which counts as no bonus. A multiplier of 1 or less gives
    // nothing for a positive reward.
    const auto bonus = Engine::TruncateToInt<int64_t>((_multiplier - 1.0f) * static_cast<float>(rewardAmount));
    if (bonus <= 0)
        return false;
    GrantBonusReward(rewardIndex, bonus);
    return true;
}

void BountyBonusSkill::GrantBonusReward(int rewardIndex, int64_t bonusAmount) const
{
    const auto rewards = GlobalServiceLocator::Instance().Get<IRewardService>();
    const auto specs = GlobalServiceLocator::Instance().Get<ISpecDataService>();
    const auto currencies = specs ? specs->GetSpecData<SpecData_InGameCurrencyDef>() : nullptr;
    // Magic stones and coins go through the command sender and return early. Other currencies,
    // other reward types and an index without a currency row drop through to the reward service,
    // as does everything when the currency table can't be had.
    if (rewards && currencies && rewards->GetRewardType(rewardIndex) == ERewardType::InGameCurrency) {
        if (const auto row = currencies->GetByCurrencyIdx(rewardIndex)) {
            if (row->CurrencyType == ECurrencyType::MagicStone) {
                InGameRewardCommandSender::GrantMagicStone(bonusAmount);
                return;
            }
            if (row->CurrencyType == ECurrencyType::Coin) {
                InGameRewardCommandSender::GrantCoin(bonusAmount);
                return;
            }
        }
    }
    if (rewards)
        rewards->AddReward(rewardIndex, bonusAmount);
}

} // namespace Morvane::Template
