#pragma once

#include "engine/base/Ref.h"
#include "engine/scene/Component.h"

#include <cstdint>

namespace Morvane::Template {

class PentagramEventChannel;

/// Tells the battle's presentation what the simulation's pentagram does: which boss wave is being prepared, and the
/// boss's charge every frame while one is.
class PentagramQuantumCallbacks final : public Engine::Component {
public:
    FIELDS(PentagramQuantumCallbacks)

    int32_t LastNotifiedBossWave() const noexcept { return _lastNotifiedBossWave; }

protected:
    void OnCreate() override;
    void OnUpdate() override;

private:
    Engine::Ref<PentagramEventChannel> _pentagramEventChannel;
    int32_t _lastNotifiedBossWave = 0;
};

} // namespace Morvane::Template
