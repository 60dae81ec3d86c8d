#pragma once

#include "engine/base/Object.h"
#include "engine/base/OrderedMap.h"
#include "engine/base/Ref.h"
#include "game/battle/units/common/RefIdentityLess.h"
#include "lockstep/Fixed.h"

#include <array>
#include <cstdint>
#include <vector>

namespace Morvane::Template {

/// The slows that aura skills lay on whole lanes, summed by source; the lane's total goes to the simulation, which
/// slows its enemies. Only the client with authority for a lane sends it. Main thread only.
class GlobalSlowService final : public Engine::Object {
public:
    static constexpr int LANE_COUNT = 4;
    static constexpr Lockstep::Fixed MaxSlowRate = Lockstep::Fixed::FromRaw(58982); // 0.9

    /// Sets (rate above 0) or removes the source's rate on a lane, then sends what changed.
    void SetSlow(int lane, const Engine::Ref<Engine::Object>& source, float rate);
    /// Sends again every lane whose simulation value disagrees.
    void ResyncWithSimulation();
    void Clear();
    float GetSendRate(int lane) const;
    float GetStageSlowMultiplier() const;

private:
    using Sources = Engine::OrderedMap<Engine::Ref<Engine::Object>, float, RefIdentityLess>;

    const std::vector<int>& LanesToSend();
    void Send(int lane);

    Engine::OrderedMap<int, Sources> _ratesByLane;
    std::array<float, LANE_COUNT> _lastSent {};
    std::vector<int> _laneScratch;
};

} // namespace Morvane::Template
