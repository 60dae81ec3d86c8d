#pragma once

#include "engine/base/Ref.h"
#include "game/battle/units/common/DebuffInfo.h"
#include "lockstep/EntityHandle.h"

#include <cstdint>
#include <map>
#include <tuple>
#include <vector>

namespace Morvane::Template {

class IEnemy;
class IUnit;
struct DamageInfo;

/// Applies a debuff to an enemy view and queues it for the simulation, dropping an identical re-send on the same
/// enemy within half a second so that ticking areas do not flood the frame batch. Main thread only.
class ProjectileDebuffHelper final {
public:
    static constexpr float MaxFpDuration = 30000.0f;
    static constexpr float ResendSuppressSeconds = 0.5f;
    static constexpr float MinSuppressibleDuration = 1.0f;
    static constexpr size_t RecentSendsPruneThreshold = 256;

    struct DebuffSendRecord {
        float Time = 0.0f;
        float Value0 = 0.0f;
        float Duration = 0.0f;
    };

    /// The debuff of a local projectile's hit; the hit's owner is the source.
    static void TryApplyDebuff(
        const Engine::Ref<IEnemy>& enemy, const DamageInfo& damageInfo, const DebuffInfo& debuffInfo);
    static void TryApplyDebuffToEnemy(
        const Engine::Ref<IEnemy>& enemy, const Engine::Ref<IUnit>& owner, const DebuffInfo& debuffInfo);
    static void ClearRecentSends() { _recentSends.clear(); }

private:
    // (entity index, entity version, debuff type)
    using Key = std::tuple<int32_t, int32_t, uint8_t>;

    static void Apply(const Engine::Ref<IEnemy>& enemy, const Engine::Ref<IUnit>& owner, DebuffInfo debuff);
    static bool ShouldSuppressReapply(const IEnemy& enemy, const DebuffInfo& debuff);
    static void EnqueueDebuffSync(const IEnemy& enemy, const DebuffInfo& debuff);

    static inline std::map<Key, DebuffSendRecord> _recentSends;
    static inline std::vector<Key> _pruneBuffer;
};

} // namespace Morvane::Template
