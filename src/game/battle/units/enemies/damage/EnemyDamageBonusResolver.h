#pragma once

#include "engine/base/Ref.h"
#include "game/tables/enums/EEnemyType.h"
#include "lockstep/EntityHandle.h"

#include <cstdint>

namespace Lockstep {
class Frame;
}

namespace Morvane::Template {

class EnemyHpLedger;
class EnemyDebuffHandler;
class GlobalDefenseReductionService;
class StatCalculator;
struct DamageInfo;

/// The zero-based slot of a hit's owner when it stands on cells, else -1.
int32_t OwnerSlotOf(const DamageInfo& info);

/// What the target side adds to one hit.
struct EnemyDamageModifiers {
    float DamageBuff = 0; // fraction added to the damage: 0.25 is +25 %
    float DefenseReduction = 0; // defence points taken off the target's defence
};

/// Works out the bonuses and defence reduction of one hit on one enemy: its debuffs, boss and bounty, stun, execute,
/// control, ultimate and partner-lane bonuses.
class EnemyDamageBonusResolver final {
public:
    static constexpr int32_t MaxPlayerSlot = 4;

    EnemyDamageBonusResolver(Engine::Ref<EnemyDebuffHandler> debuffHandler, const EnemyHpLedger& hpLedger);

    void Setup(EEnemyType enemyType, int32_t lane, bool isUniqueSpawn);
    /// Asks memory for what `Resolve` reads first, the debuff handler's handle and its state, which lie apart from
    /// the enemy's other parts: a hit calls it as it starts, so that the loads overlap the work before the pricing.
    void FetchAhead() const
    {
        __builtin_prefetch(_debuffHandler.Identity());
        __builtin_prefetch(_debuffLine);
    }
    EnemyDamageModifiers Resolve(const DamageInfo& info, const Lockstep::Frame* frame, Lockstep::EntityHandle entity)
    {
        return Resolve(info, frame, entity, OwnerSlotOf(info));
    }
    /// The same, for a hit whose owner's slot (`OwnerSlotOf`) the caller has already looked up.
    EnemyDamageModifiers Resolve(
        const DamageInfo& info, const Lockstep::Frame* frame, Lockstep::EntityHandle entity, int32_t ownerSlot);

private:
    float ResolveGlobalDefenseReduction(
        const DamageInfo& info, const Lockstep::Frame* frame, int32_t ownerSlot, bool isPvp);
    float TeammatesDefenseReduction(int32_t ownerSlot, int32_t frameNumber);

    Engine::Ref<EnemyDebuffHandler> _debuffHandler;
    /// Only asked for ahead, never read: a handler gone since costs a wasted fetch.
    const void* _debuffLine = nullptr;
    Engine::Ref<GlobalDefenseReductionService> _globalDefenseReduction;
    Engine::Ref<StatCalculator> _statCalculator;
    const EnemyHpLedger& _hpLedger;
    EEnemyType _enemyType = EEnemyType::None;
    int32_t _lane = -1;
    bool _isUniqueSpawn = false;
};

} // namespace Morvane::Template
