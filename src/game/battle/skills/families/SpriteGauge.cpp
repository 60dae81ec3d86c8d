/*
 * Changes only the fill's horizontal scale; height and depth keep the values that `OnCreate` read
 * from the node.
 */
#include "game/battle/skills/families/SpriteGauge.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"

#include <algorithm>

namespace Morvane::Template {

REGISTER_COMPONENT(SpriteGauge);

void SpriteGauge::OnCreate()
{
    if (_fillTransform)
        _fillScale = _fillTransform->LocalScale();
}

void SpriteGauge::SetGauge(float current, float max)
{
    if (!_fillTransform)
        return;
    // With a `_maxFillScale` of 2, 30 of 40 gives 0.75 and a scale of 1.5.
    const float ratio = max > 0.0f ? std::clamp(current / max, 0.0f, 1.0f) : 0.0f;
    _fillTransform->SetLocalScale({ ratio * _maxFillScale, _fillScale.y, _fillScale.z });
}

} // namespace Morvane::Template
