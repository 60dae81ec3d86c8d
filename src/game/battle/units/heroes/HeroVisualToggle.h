#pragma once

#include "engine/base/Ref.h"

#include <vector>

namespace Engine {
class Node;
class SpriteRenderer;
} // namespace Engine

namespace Morvane::Template {

/// Hides and shows every sprite of a view, inactive ones included; the sprites are gathered at the first use.
class HeroVisualToggle final {
public:
    explicit HeroVisualToggle(Engine::Ref<Engine::Node> root)
        : _root(std::move(root))
    {
    }

    void SetHidden(bool hidden);

private:
    Engine::Ref<Engine::Node> _root;
    std::vector<Engine::Ref<Engine::SpriteRenderer>> _renderers;
    bool _collected = false;
};

} // namespace Morvane::Template
