#include "game/battle/units/heroes/HeroVisualToggle.h"

#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Node.h"
#include "game/ui/toolkit/world/FollowingUIBase.h"

namespace Morvane::Template {

void HeroVisualToggle::SetHidden(bool hidden)
{
    _hidden = hidden;
    if (!_collected && _root) {
        _renderers = _root->GetComponentsInChildren<Engine::SpriteRenderer>(true);
        _collected = true;
    }
    for (const Engine::Ref<Engine::SpriteRenderer>& renderer : _renderers)
        if (renderer)
            renderer->SetEnabled(!hidden);
    // The skills make their controls asynchronously: one may come after the body was hidden, and is hidden as it
    // comes.
    if (_root)
        FollowingUIBase::SetHiddenWithTarget(*_root, hidden);
}

} // namespace Morvane::Template
