/*
 * Steers a co-op bot's opening through a one-way sequence: `Waiting`, `Saving`, `Done`. `Evaluate`
 * makes the transitions, and `IsSaving`, `IsSummonOnly` and `BlocksDecision` call it first, so no
 * separate update is needed. Saving starts when the bot or its partner owns a spell of the trigger
 * grade, and the opening ends when the summon level reaches its target.
 */
#include "game/battle/bots/strategy/BotCoopOpeningPhase.h"

#include "game/battle/bots/BotContext.h"
#include "game/battle/bots/decisions/UpgradeHeroDecision.h"
#include "game/battle/bots/decisions/UpgradeStatDecision.h"
#include "game/battle/bots/decisions/UpgradeSummonChanceDecision.h"
#include "game/battle/bots/strategy/BotCoopStrategyProfile.h"
#include "game/battle/rules/QuantumViewFrame.h"
#include "game/tables/SpecDataManager.h"
#include "game/tables/ingame/SpecData_InGameUpgrade.h"
#include "game/tables/spell/SpecData_Spell.h"
#include "lockstep/Frame.h"
#include "simulation/state/SpellSlotComponent.h"

#include <algorithm>
#include <climits>

namespace Morvane::Template {

BotCoopOpeningPhase::BotCoopOpeningPhase(std::shared_ptr<const BotCoopStrategyProfile> profile, bool enabled)
    : _profile(std::move(profile))
    , _phase(enabled && _profile && _profile->UseOpeningSaving() ? EPhase::Waiting : EPhase::Done)
{
}

int BotCoopOpeningPhase::TargetLevel() const
{
    return _profile ? _profile->SummonChanceTargetLevel() : 0;
}

ESpellGrade BotCoopOpeningPhase::GambleGrade() const
{
    return _profile ? _profile->SavingGambleGrade() : ESpellGrade::None;
}

std::string BotCoopOpeningPhase::PhaseLabel() const
{
    // The labels read "waiting (summon only)", "saving (summoning stopped)" and "ended".
    switch (_phase) {
    case EPhase::Waiting:
        return "대기(소환만)";
    case EPhase::Saving:
        return "모으기(소환 중단)";
    case EPhase::Done:
        return "종료";
    }
    return {};
}

void BotCoopOpeningPhase::Evaluate(BotContext& context)
{
    const float now = BotContext::Now();
    // At most one evaluation per time value: several queries in the same tick share one result and
    // one scan of the spell slots.
    if (_phase == EPhase::Done || now == _lastEvalTime)
        return;
    _lastEvalTime = now;
    // The target is tested first, so a bot that already has the level goes from `Waiting` straight
    // to `Done`.
    if (context.Inventory.GetUpgradeLevel(EInGameUpgradeType::UpgradeSummonLevel) >= ResolveReachableTarget(context))
        _phase = EPhase::Done;
    else if (_phase == EPhase::Waiting && AnyoneHasTriggerGrade(context))
        _phase = EPhase::Saving;
}

bool BotCoopOpeningPhase::IsSaving(BotContext& context)
{
    Evaluate(context);
    return _phase == EPhase::Saving;
}

bool BotCoopOpeningPhase::IsSummonOnly(BotContext& context)
{
    Evaluate(context);
    return _phase == EPhase::Waiting;
}

bool BotCoopOpeningPhase::BlocksDecision(BotContext& context, const IBotDecision* decision)
{
    Evaluate(context);
    if (_phase == EPhase::Done || !decision)
        return false;
    // Stat and hero upgrades are blocked in both open phases. The summon chance upgrade is blocked
    // only while waiting, because it is what the saving phase must buy to finish.
    if (dynamic_cast<const UpgradeStatDecision*>(decision) || dynamic_cast<const UpgradeHeroDecision*>(decision))
        return true;
    return _phase == EPhase::Waiting && dynamic_cast<const UpgradeSummonChanceDecision*>(decision);
}

int BotCoopOpeningPhase::ResolveReachableTarget(const BotContext& context) const
{
    const auto upgrades = context.SpecManager ? context.SpecManager->GetSpecData<SpecData_InGameUpgrade>() : nullptr;
    // The target is capped by the table: a wanted level of 5 with a table maximum of 3 gives 4.
    const int maxLevel = upgrades ? upgrades->GetMaxLevel(EInGameUpgradeType::UpgradeSummonLevel) : INT_MAX;
    // Built with wrapping arithmetic: a table without the upgrade (maximum INT_MAX) makes this the smallest int.
    return std::min(TargetLevel(), maxLevel + 1);
}

bool BotCoopOpeningPhase::AnyoneHasTriggerGrade(const BotContext& context) const
{
    const Lockstep::Frame* frame = QuantumViewFrame::Verified();
    const auto spells = context.SpecManager ? context.SpecManager->GetSpecData<SpecData_Spell>() : nullptr;
    if (!frame || !spells || !_profile)
        return false;
    // Slots number players from 1 while the context counts from 0: index 0 gives own 1 and partner
    // 2, index 1 gives own 2 and partner 1.
    const int own = context.PlayerIndex + 1;
    const int partner = 2 - context.PlayerIndex;
    bool found = false;
    frame->ForEach<SpellSlotComponent>([&](Lockstep::EntityHandle, const SpellSlotComponent& slot) {
        // The callback cannot stop the iteration, so `found` makes the remaining slots return at
        // once and keeps a later slot from overwriting a hit.
        if (found || slot.Count < 1 || (slot.PlayerIndex != own && slot.PlayerIndex != partner))
            return;
        const SpecRow<SpellData> row = spells->GetSpellData(slot.SpellIndex);
        found = row && row->SpellGrade >= _profile->OpeningTriggerGrade();
    });
    return found;
}

} // namespace Morvane::Template
