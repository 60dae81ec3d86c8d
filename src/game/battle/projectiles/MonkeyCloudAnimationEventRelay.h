#pragma once

#include "engine/base/Ref.h"
#include "engine/scene/Component.h"

#include <string>

namespace Engine {
class Animator;
}

namespace Morvane::Template {

class MonkeyCloudProjectile;

/// On the cloud's animated child: passes the end of the fall clip on to the cloud above it.
class MonkeyCloudAnimationEventRelay final : public Engine::Component {
public:
    FIELDS(MonkeyCloudAnimationEventRelay)

    void OnFallAnimationEnd();

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    void HandleClipEvent(const std::string& name);

    Engine::Ref<MonkeyCloudProjectile> _projectile;
    Engine::Ref<Engine::Animator> _animator;
};

} // namespace Morvane::Template
