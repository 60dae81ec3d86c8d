/*
 * Shows the frame picked by a fractional index, once when enabled and then on every late update,
 * after taking the index from an animator if one is found. The renderer is written to only when
 * its sprite key differs from the wanted frame.
 */
#include "game/battle/units/common/SpriteFrameSwapper.h"

#include "engine/animation/Animator.h"
#include "engine/base/Rounding.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"

#include <algorithm>

namespace Morvane::Template {

REGISTER_COMPONENT(SpriteFrameSwapper);

// Rounds down, then clamps: with 4 frames, 2.9 gives 2, -0.5 gives 0 and 7 gives 3. An empty list
// gives -1, as it has no valid index.
int32_t SpriteFrameSwapper::IndexFor(float frameIndex, size_t count)
{
    if (count == 0)
        return -1;
    return std::clamp(Engine::FloorToInt<int32_t>(frameIndex), 0, static_cast<int32_t>(count) - 1);
}

void SpriteFrameSwapper::OnEnable()
{
    ApplyFrame(true);
}

void SpriteFrameSwapper::OnLateUpdate()
{
    // The animator gives its float to the scripts of its node; a clip drives the index through it.
    if (const auto animator = GetComponentInParent<Engine::Animator>())
        frameIndex = animator->AnimatedFloat("frameIndex", frameIndex);
    ApplyFrame(false);
}

void SpriteFrameSwapper::ApplyFrame(bool force)
{
    if (!_renderer)
        _renderer = GetComponent<Engine::SpriteRenderer>();
    const int32_t index = CurrentIndex();
    if (index < 0 || !_renderer)
        return;
    const std::string& frame = frames[size_t(index)];
    // Asking the renderer itself catches a sprite changed from elsewhere while the index stood
    // still. An empty frame name leaves the present sprite showing.
    const bool showsOther = !frame.empty() && _renderer->SpriteKey() != frame;
    if (!force && index == _lastIndex && !showsOther)
        return;
    if (showsOther)
        _renderer->SetSpriteKey(frame);
    _lastIndex = index;
}

} // namespace Morvane::Template
