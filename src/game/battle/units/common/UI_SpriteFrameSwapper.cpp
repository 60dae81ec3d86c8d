/*
 * Each late update reads the clip's float from an animator, turns it into an index and hands the
 * matching key to the image when the index changed; enabling applies it regardless.
 */
#include "game/battle/units/common/UI_SpriteFrameSwapper.h"

#include "engine/animation/Animator.h"
#include "engine/base/Rounding.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"
#include "engine/ui/Graphic.h"
#include "game/battle/units/common/SpriteFrameSwapper.h"

#include <algorithm>

namespace Morvane::Template {

REGISTER_COMPONENT(UI_SpriteFrameSwapper);

int32_t UI_SpriteFrameSwapper::CurrentIndex() const
{
    return SpriteFrameSwapper::IndexFor(frameIndex, frames.size());
}

void UI_SpriteFrameSwapper::OnEnable()
{
    Apply(true);
}

void UI_SpriteFrameSwapper::OnLateUpdate()
{
    if (const auto animator = GetComponentInParent<Engine::Animator>())
        frameIndex = animator->AnimatedFloat("frameIndex", frameIndex);
    Apply(false);
}

void UI_SpriteFrameSwapper::Apply(bool force)
{
    if (!_image)
        _image = GetComponent<Engine::UI::Image>();
    const int32_t index = CurrentIndex();
    // Without an image `_lastIndex` stays as it was, so a later update tries again.
    if (index < 0 || !_image || (!force && index == _lastIndex))
        return;
    // An empty key leaves the current sprite showing, yet its index still counts as applied.
    if (!frames[size_t(index)].empty())
        _image->SetSprite(frames[size_t(index)]);
    _lastIndex = index;
}

} // namespace Morvane::Template
