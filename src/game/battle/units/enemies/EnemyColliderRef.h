#pragma once

#include "engine/base/Ref.h"
#include "engine/scene/Component.h"

#include <cstdint>
#include <vector>

namespace Engine {
class Collider2D;
}

namespace Morvane::Template {

class EnemyController;

/// Sits on each collider of an enemy, so that a projectile's hit turns into its enemy in one step.
class EnemyColliderRef final : public Engine::Component {
public:
    FIELDS(EnemyColliderRef)

    ~EnemyColliderRef() override;

    const Engine::Ref<EnemyController>& Owner() const { return _owner; }
    void SetOwner(const Engine::Ref<EnemyController>& owner);

    /// Gives every collider below the enemy, inactive ones too, a reference to it.
    static void BindAll(EnemyController& owner);
    /// The enemy of a hit collider, or empty.
    static Engine::Ref<EnemyController> Resolve(const Engine::Collider2D* collider);

protected:
    void OnDestroy() override;

private:
    void Forget() noexcept;

    Engine::Ref<EnemyController> _owner;
    // The colliders this reference answers for in the by-collider lookup that `Resolve` reads first.
    std::vector<uint32_t> _colliderIds;
};

} // namespace Morvane::Template
