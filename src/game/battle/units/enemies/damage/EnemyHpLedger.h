#pragma once

#include "lockstep/EntityHandle.h"

#include <cstdint>

namespace Lockstep {
class Frame;
}

namespace Morvane::Template {

/// The HP an enemy view shows: the simulation's last confirmed answer, whole HP.
class EnemyHpLedger final {
public:
    static constexpr int64_t ExecuteHpThresholdPercent = 15;

    int64_t MaxHp() const { return _maxHp; }
    int64_t CurrentHp() const { return _currentHp; }

    void Initialize(int64_t maxHp);
    void SyncRemainHp(int64_t remainHp);
    void MarkDead() { _currentHp = 0; }
    /// At or below 15 % of the maximum: the frame's enemy component when it has one, else the ledger.
    bool IsExecuteHpReached(const Lockstep::Frame* frame, Lockstep::EntityHandle entity) const;
    /// The frame's HP rounded down when it holds the enemy, else the ledger's: HP before the simulation's answer.
    int64_t GetLatestCurrentHp(const Lockstep::Frame* frame, Lockstep::EntityHandle entity) const;

private:
    int64_t _maxHp = 0;
    int64_t _currentHp = 0;
};

} // namespace Morvane::Template
