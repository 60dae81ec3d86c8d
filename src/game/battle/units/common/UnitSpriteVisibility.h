#pragma once

#include "engine/base/Ref.h"

#include <vector>

namespace Engine {
class Node;
class SpriteRenderer;
} // namespace Engine

namespace Morvane::Template {

/// Hides every sprite under a transform by clearing its alpha and keeping it out of the drawing, and gives each its own
/// alpha back.
class UnitSpriteVisibility final {
public:
    UnitSpriteVisibility();

    /// Nothing when hidden already or without a root; the sprites under `exclude` stay as they are.
    void Hide(const Engine::Ref<Engine::Node>& root, const Engine::Ref<Engine::Node>& exclude = {});
    void Show();
    bool IsHidden() const { return _isHidden; }

private:
    std::vector<Engine::Ref<Engine::SpriteRenderer>> _renderers;
    std::vector<float> _alphas; // index for index with the renderers
    bool _isHidden = false;
};

} // namespace Morvane::Template
