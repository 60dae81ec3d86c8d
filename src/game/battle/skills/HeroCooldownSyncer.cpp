/*
 * Sends a hero's attack-speed buff rates to the simulation as a command. Reset attaches the buff
 * handler and listens to the unit's stat changes; a change recomputes the clamped pair and sends
 * it only if it differs from the last one sent. ResyncWithSimulation compares with the predicted
 * frame instead of that memory, so it also corrects a pair the simulation does not hold. Dispose
 * ends the subscription.
 */
#include "game/battle/skills/HeroCooldownSyncer.h"

#include "engine/base/FloatCompare.h"
#include "game/battle/rules/QuantumViewFrame.h"
#include "game/battle/rules/match/PvpMatchSession.h"
#include "game/battle/rules/session/LocalPlayerSlotResolver.h"
#include "game/battle/rules/session/SlotAuthorityResolver.h"
#include "game/battle/rules/session/UnitOpCommandSender.h"
#include "game/battle/skills/buffs/UnitBuffHandler.h"
#include "game/battle/skills/families/CooldownSkillBase.h"
#include "game/battle/units/common/UnitInfo.h"
#include "game/battle/units/heroes/HeroController.h"
#include "game/core/util/DeterministicFP.h"
#include "lockstep/Frame.h"
#include "simulation/commands/HeroCooldownBuffCommand.h"
#include "simulation/state/HeroAttackComponent.h"

#include <algorithm>
#include <memory>

namespace Morvane::Template {

void HeroCooldownSyncer::Reset(Engine::Ref<UnitBuffHandler> buffHandler, bool hasAttackComponent)
{
    _buffHandler = std::move(buffHandler);
    _hasAttackComponent = hasAttackComponent;
    // Zeroed memory makes the next non-zero rate count as a change. A rate of zero is then not
    // sent by a stat change; the resync is what notices that the simulation still holds an older
    // pair.
    _lastSentStackRate = 0.0f;
    _lastSentNonStackRate = 0.0f;
    if (const auto info = _hero ? _hero->GetUnitInfo() : Engine::Ref<UnitInfo>()) {
        // Removing the handler first keeps repeated resets from leaving two subscriptions, which
        // would run it twice per change.
        info->OnStatChanged.Unsubscribe(this, &HeroCooldownSyncer::HandleStatChanged);
        info->OnStatChanged.Subscribe(this, &HeroCooldownSyncer::HandleStatChanged);
    }
}

void HeroCooldownSyncer::Dispose()
{
    if (const auto info = _hero ? _hero->GetUnitInfo() : Engine::Ref<UnitInfo>())
        info->OnStatChanged.Unsubscribe(this, &HeroCooldownSyncer::HandleStatChanged);
}

HeroCooldownSyncer::Rates HeroCooldownSyncer::LocalRates() const
{
    if (!_buffHandler)
        return {};
    const UnitBuffHandler::BuffValues values = _buffHandler->GetLocalAuthorityBuffValues(EBuffType::AttackSpeed);
    return { std::clamp(values.StackSum, 0.0f, MAX_SEND_RATE), std::clamp(values.NonStackMax, 0.0f, MAX_SEND_RATE) };
}

void HeroCooldownSyncer::HandleStatChanged()
{
    const Rates rates = LocalRates();
    if (Engine::Approximately(rates.Stack, _lastSentStackRate)
        && Engine::Approximately(rates.NonStack, _lastSentNonStackRate))
        return;
    Send(rates);
}

void HeroCooldownSyncer::Send(Rates rates)
{
    if (!_hasAttackComponent || !_hero || !_hero->EntityRef())
        return;
    // In PvP only the client with authority over the hero's slot reports; otherwise the check is
    // skipped.
    if (PvpMatchSession::IsActive() && !SlotAuthorityResolver::HasAuthority(_hero->OwnerPlayerIndex()))
        return;
    auto command = std::make_unique<HeroCooldownBuffCommand>();
    command->HeroEntity = _hero->EntityRef();
    command->StackSpeedRate = DeterministicFP::FromFloat(rates.Stack);
    command->NonStackSpeedRate = DeterministicFP::FromFloat(rates.NonStack);
    UnitOpCommandSender::Send(std::move(command));
    // Recorded only after a send: a call stopped by the guards above leaves the old values, so the
    // next stat change tries again.
    _lastSentStackRate = rates.Stack;
    _lastSentNonStackRate = rates.NonStack;
}

void HeroCooldownSyncer::ResyncWithSimulation()
{
    if (!_hasAttackComponent || !_hero)
        return;
    // The player index counts from 1, so player 1 reads array element 0; a value of 0 becomes -1
    // and is rejected below.
    const int32_t slot = LocalPlayerSlotResolver::UserPlayerIndex().Value - 1;
    const Lockstep::Frame* frame = QuantumViewFrame::Predicted();
    if (slot < 0 || slot > 3 || !frame)
        return;
    const auto* attack = frame->TryGet<HeroAttackComponent>(_hero->EntityRef());
    if (!attack)
        return;
    const Rates rates = LocalRates();
    // The local rates go through the same fixed-point conversion as in Send, so exact equality
    // works here.
    if (attack->CooldownBuffRateBySender[static_cast<size_t>(slot)] == DeterministicFP::FromFloat(rates.Stack)
        && attack->NonStackSpeedRateBySender[static_cast<size_t>(slot)] == DeterministicFP::FromFloat(rates.NonStack))
        return;
    Send(rates);
}

} // namespace Morvane::Template
