#pragma once

#include "engine/base/Color.h"
#include "engine/reflect/Reflect.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Component.h"

#include <memory>
#include <string>
#include <vector>

namespace Engine {

/// Draws a sprite at its node's place, while the component is enabled on an active node: the scene's face of
/// Sprite. The node's world transform (its x and y) places it; the sprite's own transform is an offset on top,
/// identity unless set. `_spriteKey` is looked up in the current SpriteAtlas when enabled. Draws only while a
/// Renderer exists at enable time. Main thread only.
class SpriteRenderer final : public Component {
public:
    FIELDS(SpriteRenderer, _spriteKey, _color, _layer, _order)

    SpriteRenderer();

    /// Everything else a sprite can do: draw mode, fill, size, pivot, property block, outline, clip.
    Sprite& GetSprite() { return _sprite; }
    const Sprite& GetSprite() const { return _sprite; }

    /// Shows the sprite of a key from the current atlas (its stand-in when the key is missing).
    void SetSpriteKey(std::string key);
    const std::string& SpriteKey() const { return _spriteKey; }
    /// Adds the sprite keys of the sprite renderers in a node tree, switched off or not, to `keys`: what a template's
    /// prototype will show, to rasterise before its first instance.
    static void CollectKeys(const Node& root, std::vector<std::string>& keys);
    void SetFrame(std::shared_ptr<const SpriteFrame> frame);
    const std::shared_ptr<const SpriteFrame>& Frame() const { return _sprite.Frame(); }
    void SetColor(const Color& color);
    const Color& GetColor() const { return _color; }
    void SetLayer(int layer);
    void SetOrder(int order);
    /// The drawn rectangle's bounds in the layer's (world) space.
    Rect Bounds() const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void ResolveKey();

    std::string _spriteKey;
    Color _color;
    int _layer = 0;
    int _order = 0;
    std::string _resolvedKey;
    Sprite _sprite; // placed by the node
};

} // namespace Engine
