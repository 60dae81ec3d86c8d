#pragma once

#include "engine/base/Ref.h"

#include <vector>

namespace Engine {
class Node;
class SpriteRenderer;
} // namespace Engine

namespace Morvane::Template {

/// Hides and shows a hero's body: every sprite of its view, inactive ones included (gathered at the first use), and
/// the world controls, gauges and labels that follow the view, those that arrive while it is hidden too. A hidden
/// control takes no press. What each control shows of itself is its own: shown again, it shows what it then holds.
class HeroVisualToggle final {
public:
    explicit HeroVisualToggle(Engine::Ref<Engine::Node> root)
        : _root(std::move(root))
    {
    }

    void SetHidden(bool hidden);
    bool IsHidden() const { return _hidden; }

private:
    Engine::Ref<Engine::Node> _root;
    std::vector<Engine::Ref<Engine::SpriteRenderer>> _renderers;
    bool _collected = false;
    bool _hidden = false;
};

} // namespace Morvane::Template
