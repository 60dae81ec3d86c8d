#include "simulation/rules/EnemyTargetUtility.h"

#include "simulation/state/EnemyComponent.h"

namespace {

bool IsLive(const EnemyComponent& enemy)
{
    return enemy.State == uint8_t(EnemyState::Moving) || enemy.State == uint8_t(EnemyState::Stunned);
}

/// Visits the live enemies of the lane within range: fn(entity, enemy, squared distance).
template <typename Fn>
void ForEachCandidate(const Frame& frame, FixedVector2 origin, Fixed range, int32_t laneFilter, Fn&& fn)
{
    const Fixed rangeSqr = range * range;
    frame.ForEach<EnemyComponent>([&](EntityHandle entity, const EnemyComponent& enemy) {
        if (!IsLive(enemy) || (laneFilter >= 0 && enemy.PlayerIndex != laneFilter))
            return;
        const auto* transform = frame.TryGet<Transform2D>(entity);
        if (transform == nullptr)
            return;
        const Fixed distanceSqr = FixedVector2::DistanceSquared(origin, transform->Position);
        if (distanceSqr > rangeSqr)
            return;
        fn(entity, enemy, distanceSqr);
    });
}

} // namespace

EntityHandle EnemyTargetUtility::FindOldestEnemyInRange(
    const Frame& frame, FixedVector2 origin, Fixed attackRange, int32_t laneFilter)
{
    // An enemy spawned after the best so far can never take its place, in range or not: it is passed over before its
    // place is looked up. The enemies come in spawn order mostly, so once one in range is found nearly every later one
    // costs a compare.
    const Fixed rangeSqr = attackRange * attackRange;
    EntityHandle best;
    int32_t bestFrame = 0;
    Fixed bestDistance;
    frame.ForEach<EnemyComponent>([&](EntityHandle entity, const EnemyComponent& enemy) {
        if ((best && enemy.SpawnFrame > bestFrame) || !IsLive(enemy)
            || (laneFilter >= 0 && enemy.PlayerIndex != laneFilter))
            return;
        const auto* transform = frame.TryGet<Transform2D>(entity);
        if (transform == nullptr)
            return;
        const Fixed distance = FixedVector2::DistanceSquared(origin, transform->Position);
        if (distance > rangeSqr || (best && enemy.SpawnFrame == bestFrame && distance >= bestDistance))
            return;
        best = entity;
        bestFrame = enemy.SpawnFrame;
        bestDistance = distance;
    });
    return best;
}

EntityHandle EnemyTargetUtility::FindHighestHpEnemyInRange(
    const Frame& frame, FixedVector2 origin, Fixed attackRange, int32_t laneFilter)
{
    EntityHandle best;
    Fixed bestHp;
    int32_t bestFrame = 0;
    Fixed bestDistance;
    ForEachCandidate(frame, origin, attackRange, laneFilter, [&](EntityHandle e, const EnemyComponent& enemy, Fixed d) {
        if (best) {
            if (enemy.CurrentHp != bestHp) {
                if (enemy.CurrentHp < bestHp)
                    return;
            } else if (enemy.SpawnFrame != bestFrame) {
                if (enemy.SpawnFrame > bestFrame)
                    return;
            } else if (d >= bestDistance) {
                return;
            }
        }
        best = e;
        bestHp = enemy.CurrentHp;
        bestFrame = enemy.SpawnFrame;
        bestDistance = d;
    });
    return best;
}

bool EnemyTargetUtility::IsFocusTargetAlive(const Frame& frame, EntityHandle target, int32_t laneFilter)
{
    const auto* enemy = frame.TryGet<EnemyComponent>(target);
    return enemy != nullptr && IsLive(*enemy) && (laneFilter < 0 || enemy->PlayerIndex == laneFilter);
}
