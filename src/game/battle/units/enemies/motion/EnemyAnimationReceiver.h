#pragma once

#include "engine/base/CancellationSource.h"
#include "engine/base/Event.h"
#include "engine/base/Ref.h"
#include "engine/base/Task.h"
#include "engine/scene/Component.h"

#include <optional>

namespace Engine {
class Animator;
}

namespace Morvane::Template {

/// Drives an enemy's death animator and tells, a fixed time after the death began, that it has played.
class EnemyAnimationReceiver final : public Engine::Component {
public:
    FIELDS(EnemyAnimationReceiver, _dieAnimator)

    static constexpr float DIE_EVENT_DELAY = 0.4f; // seconds of engine time

    /// Raised once the death has played; never for a death cut short by disabling.
    Engine::Event<> OnDieEventReceive;

    /// Puts the animated node back at rest.
    void Setup();
    void PlayDieAnimation();
    void CancelDieEvent();

protected:
    void OnDisable() override;
    void OnDestroy() override;

private:
    Engine::Task<> RaiseDieEventAsync(Engine::CancellationToken token);

    Engine::Ref<Engine::Animator> _dieAnimator;
    std::optional<Engine::CancellationSource> _dieCts;
};

} // namespace Morvane::Template
