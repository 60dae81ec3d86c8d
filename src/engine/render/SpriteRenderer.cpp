/*
 * Keeps a Sprite in step with a component's fields and its node. Setters store a value and pass it
 * on at once; OnEnable passes the stored values again, places the sprite by the node and attaches
 * it to the current renderer, and OnDisable detaches it. Keys become frames in ResolveKey, which
 * remembers the last one it looked up.
 */
#include "engine/render/SpriteRenderer.h"

#include "engine/render/NodePlacement.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"

namespace Engine {

REGISTER_COMPONENT(SpriteRenderer);

SpriteRenderer::SpriteRenderer() = default;

void SpriteRenderer::SetSpriteKey(std::string key)
{
    _spriteKey = std::move(key);
    ResolveKey();
}

void SpriteRenderer::CollectKeys(const Node& root, std::vector<std::string>& keys)
{
    for (const Ref<SpriteRenderer>& renderer : root.GetComponentsInChildren<SpriteRenderer>(true))
        if (!renderer->_spriteKey.empty())
            keys.push_back(renderer->_spriteKey);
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
    // Marked as resolved, so that the next enable keeps this frame instead of looking its key up
    // in the atlas.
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
    const glm::vec2 size = _sprite.Size(), pivot = _sprite.Pivot();
    // A 4 by 2 sprite with pivot (0.5, 0) spans x -2 to 2 and y 0 to 2 before the transforms.
    return TransformedBounds(
        NodePlacement(GetNode()) * _sprite.Transform(), Rect { -pivot.x * size.x, -pivot.y * size.y, size.x, size.y });
}

void SpriteRenderer::OnEnable()
{
    _sprite.SetColor(_color);
    _sprite.SetLayer(_layer);
    _sprite.SetOrder(_order);
    ResolveKey();
    _sprite.PlaceBy(&GetNode());
    // Asked for only here: enabled without a renderer, the sprite stays unattached until the next
    // enable.
    if (Renderer* renderer = Renderer::Current())
        _sprite.Attach(*renderer);
}

void SpriteRenderer::OnDisable()
{
    _sprite.Detach();
}

} // namespace Engine
