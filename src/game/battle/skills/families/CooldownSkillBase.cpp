/*
 * Runs a skill's timer from activation through ready to the next restart, and mirrors it on a
 * gauge. OnUpdate advances the time until the skill is ready and then stands still until
 * TryExecute or a reset restarts it. Length changes come in two ways: hero stats and session
 * acceleration alter _cooldown itself, while the ultimate buff speeds up the elapsed time.
 */
#include "game/battle/skills/families/CooldownSkillBase.h"

#include "engine/base/FloatCompare.h"
#include "engine/scene/Node.h"
#include "game/battle/rules/match/SessionCombatBuff.h"
#include "game/battle/rules/stats/StatCalculator.h"
#include "game/battle/skills/buffs/UnitBuffHandler.h"
#include "game/battle/units/common/IUnit.h"
#include "game/core/channels/WaveEventChannel.h"
#include "game/core/events/EventHub.h"
#include "game/core/util/GameSpeedHelper.h"
#include "game/devtools/BalanceTestMatchSession.h"
#include "game/tables/enums/EStatType.h"
#include "game/tables/hero/SpecData_HeroDef.h"

#include <algorithm>
#include <cmath>

namespace Morvane::Template {

float UltimateCooldownBuff(const BaseSkill& skill, const UnitBuffHandler* buffHandler)
{
    if (!buffHandler || !skill.GetSkillData().Ultimate)
        return 0.0f;
    // The 0.9 cap keeps 1 - buff at 0.1 or more, so OnUpdate can divide by it and time runs at
    // most about ten times as fast.
    return std::clamp(buffHandler->GetTotalBuffValue(EBuffType::UltimateCooldown), 0.0f, 0.9f);
}

float CooldownSkillBase::CalculateCooldown() const
{
    const HeroDefData* hero = _context.OwnerHeroData();
    if (!hero)
        return 0.0f;
    float length = static_cast<float>(hero->UltimateGauge);
    const auto& calculator = _context.StatCalculator;
    if (hero->DamageType == EDamageType::Physical && calculator) {
        const float reduction = _context.SumSlotHeroStat(EStatType::HeroCoolDownCostReduce);
        if (reduction > 0.0f)
            length = std::max(0.1f, (1.0f - reduction) * length);
    }
    const float accel = SessionCombatBuff::SkillAccelMultiplier();
    if (accel > 1.0f)
        length = std::max(0.1f, length / accel);
    return length;
}

void CooldownSkillBase::OnActivate()
{
    _cooldown = CalculateCooldown();
    _isReady = false;
    _elapsed = 0.0f;
    const auto owner = _context.Owner ? _context.Owner->GetTransform() : Engine::Ref<Engine::Node>();
    _buffHandler = owner ? owner->GetComponent<UnitBuffHandler>() : Engine::Ref<UnitBuffHandler>();
    _waveEventChannel = EventHub::Instance()->GetEvent<WaveEventChannel>();
    if (auto* channel = _waveEventChannel.TryGet()) {
        channel->OnIdleChallengeStarted.Subscribe(this, &CooldownSkillBase::HandleIdleChallengeStarted);
        channel->OnWaveStart.Subscribe(this, &CooldownSkillBase::HandleWaveStart);
    }
    OnCooldownActivate();
    _gauge.Spawn(_gaugePrefab, owner, _gaugeOffset);
    _gauge.Set(0.0f, _cooldown);
    _lastGaugeStep = 0;
}

void CooldownSkillBase::OnDeactivate()
{
    if (auto* channel = _waveEventChannel.TryGet()) {
        channel->OnIdleChallengeStarted.Unsubscribe(this, &CooldownSkillBase::HandleIdleChallengeStarted);
        channel->OnWaveStart.Unsubscribe(this, &CooldownSkillBase::HandleWaveStart);
    }
    _waveEventChannel = {};
    _gauge.Release();
    _lastGaugeStep = -1;
    OnCooldownDeactivate();
    _buffHandler = {};
}

void CooldownSkillBase::OnUpdate()
{
    if (!IsActivated() || _isReady)
        return;
    float dt = GameSpeedHelper::DeltaTime();
    const float buff = UltimateCooldownBuff(*this, _buffHandler.TryGet());
    // A buff of 0.5 makes 0.1 s count as 0.2 s.
    if (buff > 0.0f)
        dt /= 1.0f - buff;
    _elapsed += dt;
    if (_elapsed >= _cooldown) {
        _elapsed = _cooldown;
        _isReady = true;
        _lastGaugeStep = GaugeStepCount;
        _gauge.Set(_cooldown, _cooldown);
        OnCooldownReady();
        return;
    }
    if (!_gauge.Exists())
        return;
    // The gauge is redrawn only when a whole hundredth is passed: at 5.1 s of 20 s the step is 25,
    // and the next redraw comes at 5.2 s.
    const int step
        = _cooldown > 0.0f ? static_cast<int>(std::floor(_elapsed / _cooldown * GaugeStepCount)) : GaugeStepCount;
    if (step == _lastGaugeStep)
        return;
    _lastGaugeStep = step;
    _gauge.Set(_elapsed, _cooldown);
}

bool CooldownSkillBase::TryExecute(const Engine::Ref<IEnemy>& target)
{
    if (!_isReady || IsManualTrigger())
        return false;
    // Restarts before the effect runs, so OnTriggerExecute already sees a cooling skill and
    // anything it does to the timer is kept.
    RestartCooldown();
    if (IsLocalAuthority())
        OnTriggerExecute(target);
    return true;
}

void CooldownSkillBase::RestartCooldown()
{
    _isReady = false;
    _elapsed = 0.0f;
    _lastGaugeStep = 0;
    _gauge.Set(0.0f, _cooldown);
}

void CooldownSkillBase::RefreshGaugeRequirement()
{
    const float length = CalculateCooldown();
    if (Engine::Approximately(length, _cooldown))
        return;
    // Elapsed time is kept: if 20 s becomes 5 s with 6 s elapsed, the next running update makes
    // the skill ready. A skill that is already ready stays so, and the new length counts from its
    // next restart.
    _cooldown = length;
    // The same elapsed time is now another share of the length, so the next update must redraw
    // even if the step is unchanged.
    if (!_isReady)
        _lastGaugeStep = -1;
}

void CooldownSkillBase::ResetCooldown()
{
    RestartCooldown();
    OnCooldownReset();
}

void CooldownSkillBase::HandleIdleChallengeStarted(const int32_t&)
{
    ResetCooldown();
}

void CooldownSkillBase::HandleWaveStart(const int32_t&, const int32_t&, const int32_t&)
{
    // Outside a balance test the timer runs on across wave starts.
    if (BalanceTestMatchSession::IsActive)
        ResetCooldown();
}

} // namespace Morvane::Template
