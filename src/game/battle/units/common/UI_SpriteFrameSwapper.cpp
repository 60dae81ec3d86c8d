#include "game/battle/units/common/UI_SpriteFrameSwapper.h"

#include "engine/animation/Animator.h"
#include "engine/base/Rounding.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"
#include "engine/ui/Graphic.h"

#include <algorithm>

namespace Morvane::Template {

REGISTER_COMPONENT(UI_SpriteFrameSwapper);

int32_t UI_SpriteFrameSwapper::CurrentIndex() const
{
    if (frames.empty())
        return -1;
    return std::clamp(Engine::FloorToInt<int32_t>(frameIndex), 0, static_cast<int32_t>(frames.size()) - 1);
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
    if (index < 0 || !_image || (!force && index == _lastIndex))
        return;
    if (!frames[size_t(index)].empty())
        _image->SetSprite(frames[size_t(index)]);
    _lastIndex = index;
}

} // namespace Morvane::Template
