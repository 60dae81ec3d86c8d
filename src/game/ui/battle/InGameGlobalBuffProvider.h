#pragma once

#include "engine/base/Ref.h"
#include "lockstep/Fixed.h"

#include <memory>

namespace Morvane::Template {

class GlobalDefenseReductionService;
class IBuffService;
class SpecData_WaveSpawn;
class StatCalculator;
class UserInGameModel;

/// The effects that act on the whole battle, as the HUD's buff header shows them: the enemy defense taken away with
/// the damage change it makes against the current wave, the mana recovery bonus and the slow on enemies. Read
/// afresh on every call from the services and the simulation's predicted frame.
class InGameGlobalBuffProvider final {
public:
    static constexpr int MaxPlayerSlot = 4;
    static constexpr Lockstep::Fixed MaxSlowRate = Lockstep::Fixed::FromDecimal("0.9");

    InGameGlobalBuffProvider(Engine::Ref<GlobalDefenseReductionService> defenseReduction,
        Engine::Ref<IBuffService> buffService, Engine::Ref<StatCalculator> statCalculator);

    float GetDefenseReductionFlat() const;
    float GetCurrentWaveEnemyDefense();
    /// The damage change in percent that `reductionFlat`, as `GetDefenseReductionFlat` reads it, makes against the
    /// wave's defense. Taken as read: the header shows both and reads the reduction once a frame.
    float GetDefenseReductionDamagePercent(float reductionFlat);
    /// 1 where defense and reduction cancel out; towards 0 as defense wins, towards 2 as the reduction wins.
    static float DefenseMultiplier(float defense, float reduction);
    float GetManaRecoveryPercent() const;
    /// The slow on the enemies the local player faces, at most 90: both co-op slots together, or in PvP the local
    /// lane's own, since a lane's slow acts on that lane alone.
    float GetGlobalSlowPercent() const;

private:
    void EnsureResolved();

    Engine::Ref<GlobalDefenseReductionService> _defenseReduction;
    Engine::Ref<IBuffService> _buffService;
    Engine::Ref<StatCalculator> _statCalculator;
    Engine::Ref<UserInGameModel> _inGameModel;
    std::shared_ptr<SpecData_WaveSpawn> _specWave;
};

} // namespace Morvane::Template
