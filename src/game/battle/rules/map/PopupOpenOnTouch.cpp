/*
 * Polls the pointer samples on each update and turns a press on this node's collider into a popup
 * request on the event channel, which is looked up again at each enable.
 */
#include "game/battle/rules/map/PopupOpenOnTouch.h"

#include "engine/input/Input.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"
#include "engine/ui/EventSystem.h"
#include "game/core/channels/PopupEventChannel.h"
#include "game/core/events/EventHub.h"

namespace Morvane::Template {
REGISTER_COMPONENT(PopupOpenOnTouch);

void PopupOpenOnTouch::OnEnable()
{
    if (const Engine::Ref<EventHub> hub = EventHub::Instance())
        _popupEventChannel = hub->GetEvent<PopupEventChannel>();
}

void PopupOpenOnTouch::OnUpdate()
{
    for (const Engine::PointerSample& sample : Engine::Input::PointerSamples())
        if (sample.phase == Engine::PointerPhase::Down)
            HandlePress(sample.position);
}

void PopupOpenOnTouch::HandlePress(glm::vec2 screen)
{
    const Engine::Camera* camera = Engine::Camera::Main();
    // A popup type of None makes the node inert, and a press over UI is left to the UI.
    if (!camera || !_popupEventChannel || _popupType == EPopupType::None
        || Engine::UI::EventSystem::IsPointerOverUi(screen))
        return;
    const glm::vec2 world = camera->ScreenToWorld(screen);
    // Every collider under the point is checked, so one overlapping this node does not hide it;
    // returning at the first match gives one request per press, even if the node has several
    // colliders there.
    for (const Engine::Ref<Engine::Collider2D>& hit : Engine::PhysicsWorld::OverlapPointAll(world))
        if (hit && &hit->GetNode() == &GetNode()) {
            _popupEventChannel->RequestPopupOpen(_popupType);
            return;
        }
}

} // namespace Morvane::Template
