/*
 * Copies a linked captain's predicted simulation position to its node on each tick, converted to
 * view space, until it is paused.
 */
#include "game/battle/units/captain/CaptainMover.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"
#include "game/battle/rules/QuantumViewFrame.h"
#include "game/battle/rules/view/ViewPositionHelper.h"
#include "lockstep/Frame.h"
#include "lockstep/Transform2D.h"

namespace Morvane::Template {

REGISTER_COMPONENT(CaptainMover);

// Ticks do nothing before this call, because an unlinked mover has no entity to follow.
void CaptainMover::LinkEntity(Lockstep::EntityHandle entityRef, int32_t playerIndex)
{
    _entityRef = entityRef;
    _playerIndex = playerIndex;
    _isLinked = true;
}

void CaptainMover::Tick()
{
    if (!_isLinked || _isPaused)
        return;
    const Lockstep::Frame* frame = QuantumViewFrame::Predicted();
    // The entity may be missing from the predicted frame; the node then keeps its last position.
    if (!frame || !frame->Exists(_entityRef))
        return;
    const auto* transform = frame->TryGet<Lockstep::Transform2D>(_entityRef);
    if (!transform)
        return;
    constexpr float RawToFloat = 1.0f / 65536.0f;
    GetNode().SetPosition(ViewPositionHelper::QuantumToView(
        float(transform->Position.X.Raw) * RawToFloat, float(transform->Position.Y.Raw) * RawToFloat));
}

} // namespace Morvane::Template
