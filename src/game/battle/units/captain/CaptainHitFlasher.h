#pragma once

#include "engine/base/CancellationSource.h"
#include "engine/base/Ref.h"
#include "engine/base/Task.h"
#include "engine/render/Color.h"
#include "engine/scene/Component.h"

#include <optional>
#include <vector>

namespace Engine {
class SpriteRenderer;
}

namespace Morvane::Template {

/// Inside a captain's skin: flashes its sprites towards a colour and back, one flash at a time.
class CaptainHitFlasher final : public Engine::Component {
public:
    FIELDS(CaptainHitFlasher, _renderers, _hitEffectDuration, _maxBlendValue, _hitColor)

    /// Starts a full flash, cutting short one that runs.
    void Flash();

protected:
    void OnCreate() override;
    void OnDisable() override;

private:
    Engine::Task<> FlashAsync(Engine::CancellationToken token);
    void SetBlend(float blend);
    void Cancel();

    std::vector<Engine::Ref<Engine::SpriteRenderer>> _renderers;
    float _hitEffectDuration = 0.2f; // seconds of real time, half up and half down
    float _maxBlendValue = 1;
    Engine::Color _hitColor = Engine::Color::White();
    std::optional<Engine::CancellationSource> _hitCts;
};

} // namespace Morvane::Template
