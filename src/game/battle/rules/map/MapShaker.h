#pragma once

#include "engine/base/CancellationSource.h"
#include "engine/base/Ref.h"
#include "engine/base/Task.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/Component.h"

#include <cstdint>
#include <optional>

namespace Morvane::Template {

class VibeEventChannel;

/// A short burst of impact shakes each time it is enabled; it switches itself off once the burst is over.
class MapShaker final : public Engine::Component {
    FIELDS(MapShaker, _strength, _interval, _shakeCount)

public:
    /// Negative strengths become 0.
    void SetStrength(float strength) { _strength = strength < 0 ? 0 : strength; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Engine::Task<> ShakeAsync(Engine::CancellationToken token);

    float _strength = 1.0f;
    float _interval = 0.2f; // seconds of game time
    int32_t _shakeCount = 3;
    Engine::Ref<VibeEventChannel> _vibeEventChannel;
    std::optional<Engine::CancellationSource> _shakeCts;
};

} // namespace Morvane::Template
