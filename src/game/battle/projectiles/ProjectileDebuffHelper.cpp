/*
 * Each hit's debuff passes one gate, then goes two ways: to the enemy's own status handler at
 * once, and into the frame batch for the simulation. The gate compares it with the last send
 * recorded for the same enemy and type, so a dropped repeat reaches neither side. The records are
 * static and shared by every caller, and they stay until they are pruned or cleared.
 */
#include "game/battle/projectiles/ProjectileDebuffHelper.h"

#include "engine/base/FloatCompare.h"
#include "engine/base/Time.h"
#include "game/battle/rules/QuantumViewFrame.h"
#include "game/battle/rules/session/FrameBatchService.h"
#include "game/battle/units/common/DamageInfo.h"
#include "game/battle/units/common/IDebuffHandler.h"
#include "game/battle/units/common/UnitExtensions.h"
#include "game/battle/units/enemies/IEnemy.h"
#include "game/core/patterns/SceneServiceLocator.h"
#include "game/core/util/DeterministicFP.h"
#include "game/core/util/GameSpeedHelper.h"
#include "lockstep/Frame.h"
#include "lockstep/Runner.h"

#include <algorithm>

namespace Morvane::Template {

void ProjectileDebuffHelper::TryApplyDebuff(
    const Engine::Ref<IEnemy>& enemy, const DamageInfo& damageInfo, const DebuffInfo& debuffInfo)
{
    Apply(enemy, damageInfo.Owner, debuffInfo);
}

void ProjectileDebuffHelper::TryApplyDebuffToEnemy(
    const Engine::Ref<IEnemy>& enemy, const Engine::Ref<IUnit>& owner, const DebuffInfo& debuffInfo)
{
    Apply(enemy, owner, debuffInfo);
}

void ProjectileDebuffHelper::Apply(const Engine::Ref<IEnemy>& enemy, const Engine::Ref<IUnit>& owner, DebuffInfo debuff)
{
    if (debuff.Type == EDebuffType::None || !enemy)
        return;
    if (ShouldSuppressReapply(*enemy, debuff))
        return;
    // An enemy without a status handler still has its debuff queued below.
    if (const auto handler = UnitExtensions::TryGetStatusHandler(Engine::Ref<IUnit>(enemy)))
        handler->ApplyDebuff(owner, debuff);
    EnqueueDebuffSync(*enemy, debuff);
}

// Returns true to drop the debuff. A false from the last line has also recorded this send, so call
// it once per application and only when the debuff will then be applied.
bool ProjectileDebuffHelper::ShouldSuppressReapply(const IEnemy& enemy, const DebuffInfo& debuff)
{
    const Lockstep::EntityHandle entity = enemy.EntityRef();
    // These kinds go through every time and leave no record. Dropping a repeat of a stacking
    // debuff would lose a stack, and one shorter than a second could run out before its refresh
    // was let through.
    if (debuff.MaxStack > 1 || debuff.Duration < MinSuppressibleDuration || debuff.Type == EDebuffType::HpRatioDamage
        || debuff.Type == EDebuffType::CurrentHpRatioDamage || entity.IsNull())
        return false;
    // The match's time: the engine's scaled clock stood at another value in each language's run of one match, and
    // half a second measured on its floats ended a frame apart, which sent a stun in one run and held it back in the
    // other.
    const float now = static_cast<float>(GameSpeedHelper::MatchTime().value_or(Engine::Time::ScaledTime()));
    const float value = debuff.ValueCount >= 1 ? debuff.Value0 : 0.0f;
    const Key key { entity.Index, entity.Version, static_cast<uint8_t>(debuff.Type) };
    // A suppressed repeat leaves the record's time alone, so constant ticking still refreshes:
    // sent at 10.0, dropped at 10.25, sent again at 10.5. A negative age, from a clock now behind
    // the record, never suppresses.
    if (const auto found = _recentSends.find(key); found != _recentSends.end()) {
        const DebuffSendRecord& record = found->second;
        const float since = now - record.Time;
        if (Engine::Approximately(record.Value0, value) && Engine::Approximately(record.Duration, debuff.Duration)
            && since >= 0.0f && since < ResendSuppressSeconds)
            return true;
    }
    if (_recentSends.size() >= RecentSendsPruneThreshold) {
        // Stale keys are gathered first because erasing inside the range loop would invalidate its
        // iterator.
        _pruneBuffer.clear();
        for (const auto& [recordKey, record] : _recentSends)
            if (record.Time > now || now - record.Time >= ResendSuppressSeconds)
                _pruneBuffer.push_back(recordKey);
        for (const Key& stale : _pruneBuffer)
            _recentSends.erase(stale);
        _pruneBuffer.clear();
    }
    _recentSends[key] = { now, value, debuff.Duration };
    return false;
}

void ProjectileDebuffHelper::EnqueueDebuffSync(const IEnemy& enemy, const DebuffInfo& debuff)
{
    const Lockstep::Runner* game = QuantumViewFrame::RunningGame();
    const Lockstep::Frame* predicted = game ? game->Predicted() : nullptr;
    const Lockstep::EntityHandle entity = enemy.EntityRef();
    if (!predicted || entity.IsNull() || !predicted->Exists(entity))
        return;
    const auto* locator = SceneServiceLocator::Instance();
    const auto batch = locator ? locator->Get<FrameBatchService>() : Engine::Ref<FrameBatchService>();
    if (!batch)
        return;
    // The duration is capped before conversion to fixed point, and values the debuff does not
    // carry go out as zero.
    batch->EnqueueDebuff(entity, static_cast<uint8_t>(debuff.Type),
        DeterministicFP::FromFloat(std::min(debuff.Duration, MaxFpDuration)),
        debuff.ValueCount >= 1 ? DeterministicFP::FromFloat(debuff.Value0) : Lockstep::Fixed(),
        debuff.ValueCount >= 2 ? DeterministicFP::FromFloat(debuff.Value1) : Lockstep::Fixed(), debuff.Stack,
        debuff.MaxStack);
}

} // namespace Morvane::Template
