/*
 * Scrolls a repeating texture by moving the UV rectangle of a raw image. UpdateTiling derives the
 * rectangle's size from the element's size, OnUpdate advances its origin, and Apply writes both to
 * the image.
 */
#include "game/ui/toolkit/animation/UIRawImageScroll.h"

#include "engine/base/Time.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

#include <glm/common.hpp>

namespace Morvane::Template {

REGISTER_COMPONENT(UIRawImageScroll);

void UIRawImageScroll::OnCreate()
{
    if (!_targetImage)
        _targetImage = GetNode().GetComponent<Engine::UI::RawImage>();
    UpdateTiling();
}

void UIRawImageScroll::OnEnable()
{
    UpdateTiling();
    Apply();
}

void UIRawImageScroll::OnRectSizeChanged()
{
    UpdateTiling();
    Apply();
}

void UIRawImageScroll::UpdateTiling()
{
    const Engine::Ref<Engine::UI::RectTransform> rect = GetNode().GetComponent<Engine::UI::RectTransform>();
    // Written as a negated comparison so that NaN is rejected along with zero and negative sizes;
    // the previous tiling, at first 1 by 1, then stays.
    if (!rect || !(_tileSize > 0))
        return;
    // A 1110 by 740 rectangle with tiles of 370 units shows 3 by 2 tiles.
    _tiling = rect->Size() / _tileSize;
}

void UIRawImageScroll::OnUpdate()
{
    _scrollOffset += _scrollSpeed * Engine::Time::UnscaledDeltaTime();
    // Keeps only the fraction, so 1.03 becomes 0.03 and -0.02 becomes 0.98. Whole texture widths
    // look the same on a repeating texture, and a small offset keeps its float precision however
    // long the scroll runs.
    _scrollOffset -= glm::floor(_scrollOffset);
    Apply();
}

void UIRawImageScroll::Apply()
{
    if (_targetImage)
        _targetImage->SetUvRect({ _scrollOffset.x, _scrollOffset.y, _tiling.x, _tiling.y });
}

} // namespace Morvane::Template
