/*
 * Polls the pointer samples on each update and raises OnClicked with the marker's lane for the
 * first press that lands inside the collider and not on blocking UI. Setup supplies the lane, and
 * the collider is looked up on the same node at creation; without it or a main camera no press is
 * heard.
 */
#include "game/battle/rules/pvp/PvpBattleTargetMarker.h"

#include "engine/input/Input.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Camera.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"
#include "game/ui/toolkit/popup/PopupRaycastGuard.h"

namespace Morvane::Template {
REGISTER_COMPONENT(PvpBattleTargetMarker);

void PvpBattleTargetMarker::OnCreate()
{
    _collider = GetNode().GetComponent<Engine::Collider2D>();
}

void PvpBattleTargetMarker::OnUpdate()
{
    const Engine::Camera* camera = Engine::Camera::Main();
    if (!camera || !_collider)
        return;
    for (const Engine::PointerSample& sample : Engine::Input::PointerSamples()) {
        if (sample.phase != Engine::PointerPhase::Down)
            continue;
        if (!_collider->ContainsPoint(camera->ScreenToWorld(sample.position)))
            continue;
        if (PopupRaycastGuard::IsPointerOverBlockingUI(sample.position)
            || PopupRaycastGuard::IsPointerOverFollowingUIInteractive(sample.position))
            continue;
        // Stops after one hit, so two fingers landing in the same update report the lane once.
        OnClicked.Raise(_lane);
        return;
    }
}

} // namespace Morvane::Template
