/*
 * Scales a target by the ratio of the container's size to a reference size, changing only its
 * local scale. This happens only when Fit is called, so a container that changes size needs
 * another call.
 */
#include "game/ui/toolkit/widget/UI_ScaleFitter.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"

#include <algorithm>
#include <cmath>

namespace Morvane::Template {

REGISTER_COMPONENT(UI_ScaleFitter);

namespace {

// Anchors this close count as one point, which absorbs float rounding.
constexpr float AnchorTolerance = 1e-5f;

bool IsStretched(const Engine::UI::RectTransform& rect)
{
    const glm::vec2 spread = rect.AnchorMax() - rect.AnchorMin();
    return std::abs(spread.x) > AnchorTolerance || std::abs(spread.y) > AnchorTolerance;
}

} // namespace

void UI_ScaleFitter::OnCreate()
{
    if (!_container)
        _container = GetNode().GetComponent<Engine::UI::RectTransform>();
}

void UI_ScaleFitter::Fit(Engine::UI::RectTransform* target, Engine::UI::RectTransform* source)
{
    if (!target || !_container)
        return;
    glm::vec2 reference = _referenceSize;
    // Both axes must be positive for the set size to count; (100, 0) is treated as unset.
    if (reference.x <= 0 || reference.y <= 0) {
        const Engine::UI::RectTransform& from = source ? *source : *target;
        // SizeDelta is taken as the size only when the anchors meet in one point; stretching on
        // either axis ends the call with the scale unchanged.
        if (IsStretched(from))
            return;
        reference = from.SizeDelta();
    }
    // SizeDelta can be zero or negative too, and the divisions below need positive values.
    if (reference.x <= 0 || reference.y <= 0)
        return;
    const glm::vec2 container = _container->Size();
    const float sx = container.x / reference.x;
    const float sy = container.y / reference.y;
    glm::vec3 scale { 1, 1, 1 };
    // A 200x100 container with a 100x100 reference gives sx 2 and sy 1: Fit scales by 1, Envelope
    // by 2, Width by 2, Height by 1, and Free by 2 across and 1 down.
    switch (_fitMode) {
    case ERectFitMode::Fit:
        scale = { std::min(sx, sy), std::min(sx, sy), 1 };
        break;
    case ERectFitMode::Envelope:
        scale = { std::max(sx, sy), std::max(sx, sy), 1 };
        break;
    case ERectFitMode::Width:
        scale = { sx, sx, 1 };
        break;
    case ERectFitMode::Height:
        scale = { sy, sy, 1 };
        break;
    case ERectFitMode::Free:
        scale = { sx, sy, 1 };
        break;
    }
    target->GetNode().SetLocalScale(scale);
}

} // namespace Morvane::Template
