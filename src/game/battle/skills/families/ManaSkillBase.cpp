/*
 * Keeps mana as whole points plus a carried fraction and redraws the gauge whenever the points
 * change. Attacks enter through `ChargeMana` and other skills through `AddMana`; `TryExecute` and
 * `ManualExecute` lead to `Trigger` once the gauge is full. There the authority spends the mana,
 * runs the subclass's effect and sends the result, which `HandleRemoteInteraction` applies on the
 * other clients. The subscriptions made in `OnActivate` are undone in `OnDeactivate`.
 */
#include "game/battle/skills/families/ManaSkillBase.h"

#include "engine/base/Rounding.h"
#include "engine/scene/Node.h"
#include "game/battle/rules/match/SessionCombatBuff.h"
#include "game/battle/rules/stats/StatCalculator.h"
#include "game/battle/skills/buffs/UnitBuffHandler.h"
#include "game/battle/skills/families/CooldownSkillBase.h"
#include "game/battle/units/common/IUnit.h"
#include "game/battle/units/heroes/HeroController.h"
#include "game/core/channels/WaveEventChannel.h"
#include "game/core/events/EventHub.h"
#include "game/devtools/BalanceTestMatchSession.h"
#include "game/tables/enums/EStatType.h"
#include "game/tables/hero/SpecData_HeroDef.h"
#include "simulation/events/SimulationEvents.h"

#include <algorithm>

namespace Morvane::Template {

// Gives 0 without hero data. A reduction of 0.25 turns 50 into 37.5, which rounds half to even and
// becomes 38.
int ManaSkillBase::CalculateMaxMana() const
{
    const HeroDefData* hero = _context.OwnerHeroData();
    if (!hero)
        return 0;
    int max = hero->UltimateGauge;
    if (hero->DamageType == EDamageType::Magical && _context.StatCalculator) {
        const float reduction = _context.SumSlotHeroStat(EStatType::HeroManaCostReduce);
        if (reduction > 0.0f) {
            const float scaled = (1.0f - reduction) * static_cast<float>(max);
            max = Engine::RoundHalfEvenToInt(scaled);
            // A reduction near or above 1 would bring the maximum to 0 or below, and such a gauge
            // counts as full at once. The floor keeps it at 1.
            if (max < 2)
                max = 1;
        }
    }
    return max;
}

void ManaSkillBase::OnActivate()
{
    _maxMana = CalculateMaxMana();
    _currentMana = 0;
    _manaAccumulator = 0.0f;
    const auto owner = _context.Owner ? _context.Owner->GetTransform() : Engine::Ref<Engine::Node>();
    _buffHandler = owner ? owner->GetComponent<UnitBuffHandler>() : Engine::Ref<UnitBuffHandler>();
    ListenSkillInteractions(true);
    _waveEventChannel = EventHub::Instance()->GetEvent<WaveEventChannel>();
    if (auto* channel = _waveEventChannel.TryGet()) {
        channel->OnIdleChallengeStarted.Subscribe(this, &ManaSkillBase::HandleIdleChallengeStarted);
        channel->OnWaveStart.Subscribe(this, &ManaSkillBase::HandleWaveStart);
    }
    // The subclass hook runs with the maximum, the buff handler and the subscriptions in place,
    // but before the gauge is spawned, so a `ShowMana` from inside it draws nothing.
    OnManaActivate();
    _gauge.Spawn(_gaugePrefab, owner, _gaugeOffset);
    _gauge.Set(0.0f, static_cast<float>(_maxMana));
}

void ManaSkillBase::OnDeactivate()
{
    ListenSkillInteractions(false);
    if (auto* channel = _waveEventChannel.TryGet()) {
        channel->OnIdleChallengeStarted.Unsubscribe(this, &ManaSkillBase::HandleIdleChallengeStarted);
        channel->OnWaveStart.Unsubscribe(this, &ManaSkillBase::HandleWaveStart);
    }
    _waveEventChannel = {};
    _gauge.Release();
    _buffHandler = {};
}

void ManaSkillBase::ShowMana()
{
    _gauge.Set(static_cast<float>(_currentMana), static_cast<float>(_maxMana));
    OnManaChanged();
}

void ManaSkillBase::ChargeMana()
{
    // A full gauge returns before the fraction is touched, so attacks made while waiting to fire
    // bank nothing.
    if (_currentMana >= _maxMana)
        return;
    const UnitBuffHandler* buffs = _buffHandler.TryGet();
    float amount = 1.0f + (buffs ? buffs->GetTotalBuffValue(EBuffType::ManaRecovery) : 0.0f);
    amount *= SessionCombatBuff::SkillAccelMultiplier();
    const float ultimateBuff = UltimateCooldownBuff(*this, buffs);
    // A cooldown cut becomes a faster charge: 0.2 less cooldown means 1 / 0.8 = 1.25 times the
    // mana.
    if (ultimateBuff > 0.0f)
        amount /= 1.0f - ultimateBuff;
    amount += _manaAccumulator;
    const int whole = Engine::TruncateToInt(amount);
    _currentMana = std::min(_maxMana, _currentMana + whole);
    // Whole points above the maximum are lost, while the fraction is kept. It also survives a
    // cast, as only activation and `ResetMana` clear it.
    _manaAccumulator = amount - static_cast<float>(whole);
    ShowMana();
}

// Bypasses the recovery and cooldown multipliers and leaves the carried fraction alone.
void ManaSkillBase::AddMana(int amount)
{
    if (amount < 1 || IsManaFull())
        return;
    _currentMana = std::min(_maxMana, _currentMana + amount);
    ShowMana();
}

bool ManaSkillBase::TryExecute(const Engine::Ref<IEnemy>& target)
{
    if (!AutoExecuteOnFull())
        return false;
    return ManualExecute(target);
}

// False means that nothing was spent, because this client lacks authority or the gauge is not
// full.
bool ManaSkillBase::ManualExecute(const Engine::Ref<IEnemy>& target)
{
    if (!IsLocalAuthority() || _currentMana < _maxMana)
        return false;
    Trigger(target);
    return true;
}

void ManaSkillBase::Trigger(const Engine::Ref<IEnemy>& target)
{
    int refund = 0;
    if (const HeroDefData* hero = _context.OwnerHeroData(); hero && _context.StatCalculator) {
        const float rate = _context.SumSlotHeroStat(EStatType::UltimateManaRefund);
        // The refund truncates and is capped at the maximum: a rate of 0.25 on 50 gives back 12,
        // and a rate above 1 gives back 50.
        if (rate > 0.0f)
            refund = std::min(_maxMana, Engine::TruncateToInt(rate * static_cast<float>(_maxMana)));
    }
    // Mana is spent before the effect runs, so mana granted during the cast adds to the refund
    // instead of being overwritten.
    _currentMana = refund;
    ShowMana();
    if (!IsLocalAuthority())
        return;
    OnTriggerExecute(target);
    // Bits 16 and up carry the maximum, the low 16 bits the mana left; built unsigned so that no shift overflows.
    const uint32_t payload = (static_cast<uint32_t>(_maxMana) << 16) | (static_cast<uint32_t>(refund) & 0xFFFFu);
    // A maximum of 50 with 12 left travels as 50 * 65536 + 12 = 3276812.
    SendSyncCommand(ActionManaTrigger, static_cast<int32_t>(payload));
}

void ManaSkillBase::HandleRemoteInteraction(const EventSkillInteractionEvent& interaction)
{
    // The authority has already applied its own trigger, so it ignores the command here.
    if (IsLocalAuthority() || interaction.ActionKind != ActionManaTrigger)
        return;
    const auto payload = static_cast<uint32_t>(interaction.IntPayload);
    // A payload with empty upper bits names no maximum, so the local one stays and the low bits
    // are capped by it.
    if (payload > 0xFFFFu)
        _maxMana = static_cast<int>(payload >> 16);
    _currentMana = std::min(static_cast<int>(payload & 0xFFFFu), _maxMana);
    ShowMana();
    if (const auto hero = OwnerHeroView())
        hero->PlaySkillAnimation(_context.SkillIndex);
    OnRemoteTriggerReceived();
}

// A lower maximum can fill the gauge: 40 of 50 becomes 30 of 30. A higher one leaves the points as
// they are.
void ManaSkillBase::RefreshGaugeRequirement()
{
    const int max = CalculateMaxMana();
    if (max == _maxMana)
        return;
    _maxMana = max;
    _currentMana = std::min(_currentMana, _maxMana);
    ShowMana();
}

void ManaSkillBase::ResetMana()
{
    _currentMana = 0;
    _manaAccumulator = 0.0f;
    ShowMana();
}

void ManaSkillBase::HandleIdleChallengeStarted(const int32_t&)
{
    ResetMana();
}

// Outside a balance test, mana carries over from wave to wave.
void ManaSkillBase::HandleWaveStart(const int32_t&, const int32_t&, const int32_t&)
{
    if (BalanceTestMatchSession::IsActive)
        ResetMana();
}

} // namespace Morvane::Template
