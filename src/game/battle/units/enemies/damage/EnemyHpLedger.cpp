/*
 * Holds the whole HP shown for one enemy, and answers HP questions from a given frame's enemy
 * component first, falling back to its own numbers.
 */
#include "game/battle/units/enemies/damage/EnemyHpLedger.h"

#include "lockstep/Frame.h"
#include "simulation/state/EnemyComponent.h"

#include <algorithm>

namespace Morvane::Template {

void EnemyHpLedger::Initialize(int64_t maxHp)
{
    _maxHp = maxHp;
    _currentHp = maxHp;
}

void EnemyHpLedger::SyncRemainHp(int64_t remainHp)
{
    _currentHp = std::max<int64_t>(0, remainHp);
}

bool EnemyHpLedger::IsExecuteHpReached(const Lockstep::Frame* frame, Lockstep::EntityHandle entity) const
{
    if (frame && entity) {
        // Raw values count 65536ths. For a maximum of 1000, 65536000 / 100 * 15 = 9830400, which
        // is 150 HP; dividing first keeps the product small.
        if (const auto* enemy = frame->TryGet<EnemyComponent>(entity); enemy && enemy->MaxHp.Raw > 0)
            return enemy->CurrentHp.Raw <= (enemy->MaxHp.Raw / 100) * ExecuteHpThresholdPercent;
    }
    return _maxHp >= 1 && _currentHp * 100 <= _maxHp * ExecuteHpThresholdPercent;
}

int64_t EnemyHpLedger::GetLatestCurrentHp(const Lockstep::Frame* frame, Lockstep::EntityHandle entity) const
{
    if (frame && entity) {
        if (const auto* enemy = frame->TryGet<EnemyComponent>(entity))
            return std::max<int64_t>(0, enemy->CurrentHp.Raw >> 16);
    }
    return _currentHp;
}

} // namespace Morvane::Template
