#pragma once

#include "engine/base/Ref.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/Component.h"
#include "game/battle/rules/flow/IDpmService.h"

#include <array>
#include <map>

namespace Morvane::Template {

class DpmEventChannel;
class IUnit;

/// The battle's damage totals: the simulation counts every player's damage authoritatively; a local tally of the
/// damage channel stands in where the simulation gives nothing.
class DpmManager final : public Engine::Component, public IDpmService {
    FIELDS(DpmManager)

public:
    static constexpr int32_t SLOT_COUNT = 4;

    Engine::Task<> Initialize() override;
    void Clear() override;
    int64_t GetPlayerTotalDamage(int32_t playerIndex) const override;
    int64_t GetTotalDamage() const override;
    float GetPlayerDpmPercent(int32_t playerIndex) const override;
    void CaptureFinalSnapshot() override;

    void HandleDamageDealt(const Engine::Ref<IUnit>& owner, int32_t playerIndex, int64_t damage);
    /// The simulation's total of a slot; -1 outside 0..3 or without a frame.
    static int64_t ReadQuantumDamage(int32_t slot);

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    std::map<int32_t, int64_t> _damageByPlayer;
    std::array<int64_t, SLOT_COUNT> _finalSnapshot { -1, -1, -1, -1 };
    bool _hasFinalSnapshot = false;
    Engine::Ref<DpmEventChannel> _dpmEventChannel;
};

} // namespace Morvane::Template
