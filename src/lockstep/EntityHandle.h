#pragma once

#include <cstdint>

namespace Lockstep {

/// Names an entity of the simulation state by slot index and version. A handle whose entity was destroyed keeps its
/// old version and names nothing: look it up through the frame, which checks the version. The null handle (version
/// 0) never names an entity; live entities have versions from 1.
struct EntityHandle {
    int32_t Index = 0;
    int32_t Version = 0;

    static constexpr EntityHandle Null() { return {}; }
    constexpr bool IsNull() const { return Version == 0; }
    constexpr explicit operator bool() const { return Version != 0; }

    friend constexpr bool operator==(EntityHandle, EntityHandle) = default;
};

} // namespace Lockstep
