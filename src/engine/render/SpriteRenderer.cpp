#include "engine/render/SpriteRenderer.h"

#include "engine/render/NodePlacement.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"

namespace Engine {

REGISTER_COMPONENT(SpriteRenderer);

SpriteRenderer::SpriteRenderer() = default;

void SpriteRenderer::NodeSprite::Emit(Batcher& batcher) const
{
    EmitAt(batcher, NodePlacement(_owner.GetNode()));
}

void SpriteRenderer::SetSpriteKey(std::string key)
{
    _spriteKey = std::move(key);
    ResolveKey();
}

void SpriteRenderer::ResolveKey()
{
    if (_spriteKey == _resolvedKey)
        return;
    _resolvedKey = _spriteKey;
    if (_spriteKey.empty()) {
        _sprite.SetFrame(nullptr);
        return;
    }
    if (SpriteAtlas* atlas = SpriteAtlas::Current())
        _sprite.SetFrame(atlas->Find(_spriteKey));
    else
        _resolvedKey.clear(); // try again once an atlas exists
}

void SpriteRenderer::SetFrame(std::shared_ptr<const SpriteFrame> frame)
{
    _spriteKey = frame ? frame->key : std::string();
    _resolvedKey = _spriteKey;
    _sprite.SetFrame(std::move(frame));
}

void SpriteRenderer::SetColor(const Color& color)
{
    _color = color;
    _sprite.SetColor(color);
}

void SpriteRenderer::SetLayer(int layer)
{
    _layer = layer;
    _sprite.SetLayer(layer);
}

void SpriteRenderer::SetOrder(int order)
{
    _order = order;
    _sprite.SetOrder(order);
}

Rect SpriteRenderer::Bounds() const
{
    const Affine2 placement = NodePlacement(GetNode()) * _sprite.Transform();
    const Rect local = Rect { -_sprite.Pivot().x * _sprite.Size().x, -_sprite.Pivot().y * _sprite.Size().y,
        _sprite.Size().x, _sprite.Size().y };
    const glm::vec2 corners[4]
        = { placement.Apply({ local.Left(), local.Bottom() }), placement.Apply({ local.Right(), local.Bottom() }),
              placement.Apply({ local.Right(), local.Top() }), placement.Apply({ local.Left(), local.Top() }) };
    float left = corners[0].x, right = left, bottom = corners[0].y, top = bottom;
    for (const auto& c : corners) {
        left = std::min(left, c.x);
        right = std::max(right, c.x);
        bottom = std::min(bottom, c.y);
        top = std::max(top, c.y);
    }
    return Rect::FromEdges(left, bottom, right, top);
}

void SpriteRenderer::OnEnable()
{
    _sprite.SetColor(_color);
    _sprite.SetLayer(_layer);
    _sprite.SetOrder(_order);
    ResolveKey();
    if (Renderer* renderer = Renderer::Current())
        _sprite.Attach(*renderer);
}

void SpriteRenderer::OnDisable()
{
    _sprite.Detach();
}

} // namespace Engine
