#pragma once

#include "engine/base/CancellationSource.h"
#include "engine/base/Task.h"
#include "engine/scene/Component.h"

#include <optional>

namespace Morvane::Template {

/// Destroys its object `destroyDelayTime` seconds of real time after creation, paused game or not.
class AutoDestroy final : public Engine::Component {
public:
    FIELDS(AutoDestroy, destroyDelayTime)

    float destroyDelayTime = 0; // seconds, real time

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    void StartTimer();
    Engine::Task<> DestroyAfterDelayAsync(Engine::CancellationToken token);

    std::optional<Engine::CancellationSource> _cts;
};

} // namespace Morvane::Template
