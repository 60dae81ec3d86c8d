#pragma once

#include "lockstep/System.h"
#include "simulation/SimulationTypes.h"

class RuntimeConfig;

/// Prepares the hard difficulty's pentagram bosses: from the preparation's start until the boss wave the boss's
/// health charges, faster with more of its three shamans alive; the boss spawns with what was charged.
class PentagramSystem final : public Lockstep::System {
public:
    static constexpr int32_t SHAMAN_COUNT = 3;

    const char* Name() const override { return "PentagramSystem"; }
    void OnInit(Frame& frame) override;
    void Update(Frame& frame) override;

    /// Sums wave times from wave `sumFrom` and looks for the next pentagram boss wave from wave `searchFrom`.
    static void StartPreparation(Frame& frame, int32_t sumFrom, int32_t searchFrom);
    static Fixed GetRegenCoefficient(const RuntimeConfig& config, int32_t livingShamans);
    static void ClearShamans(Frame& frame);
    static void SpawnShamans(Frame& frame);
};

struct PentagramBossUtility {
    static bool IsPentagramBossWave(const RuntimeConfig& config, int32_t wave);
};
