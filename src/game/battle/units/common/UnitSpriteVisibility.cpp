#include "game/battle/units/common/UnitSpriteVisibility.h"

#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Node.h"

namespace Morvane::Template {

UnitSpriteVisibility::UnitSpriteVisibility()
{
    _renderers.reserve(16);
    _alphas.reserve(16);
}

void UnitSpriteVisibility::Hide(const Engine::Ref<Engine::Node>& root, const Engine::Ref<Engine::Node>& exclude)
{
    if (_isHidden || !root)
        return;
    _isHidden = true;
    _alphas.clear();
    _renderers = root->GetComponentsInChildren<Engine::SpriteRenderer>(true);
    // From the end, so that dropping an excluded one keeps the alphas in line with the rest.
    for (size_t i = _renderers.size(); i-- > 0;) {
        const Engine::Ref<Engine::SpriteRenderer>& renderer = _renderers[i];
        Engine::Node& node = renderer->GetNode();
        if (exclude && (&node == exclude.Get() || node.IsChildOf(*exclude))) {
            _renderers.erase(_renderers.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        Engine::Color color = renderer->GetColor();
        _alphas.insert(_alphas.begin(), color.a);
        color.a = 0;
        renderer->SetColor(color);
        // A body whose clips colour its parts (a skin's glow) has their colour, alpha and all, written again by its
        // animator, so the sprites also stay out of the drawing until shown.
        renderer->GetSprite().SetVisible(false);
    }
}

void UnitSpriteVisibility::Show()
{
    if (!_isHidden)
        return;
    _isHidden = false;
    for (size_t i = 0; i < _renderers.size() && i < _alphas.size(); ++i)
        if (const auto renderer = _renderers[i]) {
            Engine::Color color = renderer->GetColor();
            color.a = _alphas[i];
            renderer->SetColor(color);
            renderer->GetSprite().SetVisible(true);
        }
    _renderers.clear();
    _alphas.clear();
}

} // namespace Morvane::Template
