#include "game/battle/units/enemies/EnemyColliderRef.h"

#include "engine/physics/Collider2D.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"
#include "game/battle/units/enemies/EnemyController.h"

namespace Morvane::Template {

REGISTER_COMPONENT(EnemyColliderRef);

void EnemyColliderRef::BindAll(EnemyController& owner)
{
    for (const auto& collider : owner.GetNode().GetComponentsInChildren<Engine::Collider2D>(true)) {
        Engine::Node& node = collider->GetNode();
        Engine::Ref<EnemyColliderRef> reference = node.GetComponent<EnemyColliderRef>();
        if (!reference)
            reference = node.AddComponent<EnemyColliderRef>();
        reference->SetOwner(owner);
    }
}

Engine::Ref<EnemyController> EnemyColliderRef::Resolve(const Engine::Collider2D* collider)
{
    if (!collider)
        return {};
    if (const auto reference = collider->GetComponent<EnemyColliderRef>())
        return reference->Owner();
    return collider->GetComponentInParent<EnemyController>();
}

} // namespace Morvane::Template
