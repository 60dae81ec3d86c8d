#pragma once

#include "engine/base/Ref.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/Component.h"
#include "game/battle/projectiles/ITrailResettable.h"

#include <vector>

namespace Engine {
class TrailRenderer;
}

namespace Morvane::Template {

/// The trails of a pooled projectile, switched on clean at every setup and off and clean at completion, so that a
/// reused projectile draws no streak from where it last flew. Without a list it takes every trail below it.
class TrailResetHandler final : public Engine::Component, public ITrailResettable {
    FIELDS(TrailResetHandler, _trails)

public:
    void ActivateAndReset() override;
    void DeactivateAndReset() override;

protected:
    void OnCreate() override;

private:
    std::vector<Engine::Ref<Engine::TrailRenderer>> _trails;
};

} // namespace Morvane::Template
