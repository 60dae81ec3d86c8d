/*
 * Draws an outline and a glow on the node's graphic while enabled. Apply writes both to the
 * sprite, called on enable, by SetOutline and, when pulsing, in each update.
 */
#include "engine/ui/UIEffect.h"

#include "engine/base/Time.h"
#include "engine/render/PropertyBlock.h"
#include "engine/render/Sprite.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"
#include "engine/ui/Graphic.h"

#include <cmath>
#include <numbers>

namespace Engine::UI {

REGISTER_COMPONENT(UIEffect);

namespace {

void SetOverlayGlow(Sprite& sprite, float glow)
{
    // The present block is read first so that its other properties survive the write.
    PropertyBlock block;
    sprite.GetPropertyBlock(block);
    block.SetFloat(ShaderProperties::OverlayGlow(), glow);
    sprite.SetPropertyBlock(block);
}

} // namespace

Graphic* UIEffect::Target() const
{
    return GetNode().GetComponent<Graphic>().TryGet();
}

void UIEffect::SetOutline(float width, const Color& color)
{
    _outlineWidth = width;
    _outlineColor = color;
    // While disabled the values are only stored; OnEnable applies them.
    if (IsEnabled())
        Apply(_current);
}

void UIEffect::OnEnable()
{
    _time = 0;
    Apply(_pulse > 0 ? 0 : _glow);
}

void UIEffect::OnDisable()
{
    Graphic* graphic = Target();
    if (!graphic)
        return;
    Sprite& sprite = graphic->DrawSprite();
    // Written directly, since Apply would put the outline back.
    SetOverlayGlow(sprite, 0);
    sprite.SetOutline(std::nullopt);
    _current = 0;
}

void UIEffect::OnUpdate()
{
    if (_pulse <= 0)
        return;
    _time = std::fmod(_time + Time::UnscaledDeltaTime(), _pulse);
    // Up and down once a period, resting at nothing between swells.
    const float phase = _time / _pulse;
    // With a glow of 1.5 and a pulse of 2 seconds, it is 0 at the start, 0.75 after half a second
    // and 1.5 after one.
    Apply(_glow * 0.5f * (1 - std::cos(2 * std::numbers::pi_v<float> * phase)));
}

void UIEffect::Apply(float glow)
{
    _current = glow;
    Graphic* graphic = Target();
    if (!graphic)
        return;
    Sprite& sprite = graphic->DrawSprite();
    SetOverlayGlow(sprite, glow);
    if (_outlineWidth > 0)
        sprite.SetOutline(SpriteOutline { _outlineColor, _outlineWidth });
    else
        sprite.SetOutline(std::nullopt);
}

} // namespace Engine::UI
