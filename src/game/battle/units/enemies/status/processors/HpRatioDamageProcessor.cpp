/*
 * Deals a share of the enemy's HP once per application, as a hit marked with its own source kind.
 * The HP comes from the enemy's stat handler and the hit goes through its `IDamaged` side.
 */
#include "game/battle/units/enemies/status/processors/HpRatioDamageProcessor.h"

#include "engine/base/Rounding.h"
#include "game/battle/units/common/DamageInfo.h"
#include "game/battle/units/common/IDamaged.h"
#include "game/battle/units/enemies/IEnemy.h"
#include "game/battle/units/enemies/damage/EnemyStatHandler.h"
#include "game/battle/units/enemies/status/processors/DebuffDamage.h"
#include "game/core/RLog.h"

namespace Morvane::Template {

void HpRatioDamageProcessor::OnStackApplied(
    const Engine::Ref<IUnit>& target, const Engine::Ref<IUnit>& owner, const DebuffInfo& info)
{
    // Checked before the parameters, so a remote entry without values logs nothing.
    if (info.IsRemote)
        return;
    if (info.ValueCount < 1) {
        RLog::LogError(DebuffDamage::MissingParameters, "HpRatioDamageProcessor");
        return;
    }
    const Engine::Ref<IEnemy> enemy = Engine::RefCast<IEnemy>(target);
    const Engine::Ref<IDamaged> damaged = Engine::RefCast<IDamaged>(target);
    const Engine::Ref<EnemyStatHandler> stats = enemy ? enemy->StatHandler() : Engine::Ref<EnemyStatHandler>();
    if (!damaged || !stats || info.Value0 <= 0)
        return;
    const int64_t base = _useCurrentHp ? stats->GetLatestCurrentHp() : stats->MaxHp();
    if (base < 1)
        return;
    // Truncated, not rounded: 0.05 of 1990 HP is 99.5 and deals 99. A share below 1 deals no hit.
    const int64_t damage = Engine::TruncateToInt<int64_t>(info.Value0 * static_cast<float>(base));
    if (damage < 1)
        return;
    DamageInfo hit = DebuffDamage::Hit(owner, enemy, damage, DebuffDamage::DamageTypeOf(info));
    // `Hit` leaves the source kind at its default, so it is set before the hit is sent.
    hit.SourceKind = EDamageSourceKind::HpRatio;
    damaged->TakeDamage(hit);
}

} // namespace Morvane::Template
