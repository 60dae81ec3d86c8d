#pragma once

#include "engine/base/Event.h"
#include "engine/base/Ref.h"
#include "engine/scene/TemplateRef.h"
#include "game/battle/skills/controls/WorldUIHandlerBase.h"
#include "game/ui/toolkit/world/IFollowingTransform.h"

#include <glm/vec3.hpp>
#include <memory>
#include <string>

namespace Engine {
struct SpriteFrame;
class Node;
} // namespace Engine

namespace Morvane::Template {

class WorldUIEventChannel;

/// Owns a skill's cost button over its hero: requests it from the world UI, passes its clicks on, shows the cost and
/// hands it back. A release before the button arrives is honoured when it does.
class IronManTransformUIHandler final
    : public WorldButtonUIHandler<IFollowingTransform, &IFollowingTransform::OnTransformClicked> {
public:
    IronManTransformUIHandler(Engine::Ref<WorldUIEventChannel> worldUIEventChannel,
        std::shared_ptr<const Engine::SpriteFrame> magicStoneSprite);

    /// The button was pressed.
    Engine::Event<>& OnTransformClicked() noexcept { return Clicked; }

    void Refresh(int cost, bool canAfford, bool isTransformed);
    void RefreshInteractable(bool isEnabled);
    void RefreshLocked(bool isLocked);

protected:
    void OnBound(IFollowingTransform& ui) override;

private:
    std::shared_ptr<const Engine::SpriteFrame> _magicStoneSprite;
};

} // namespace Morvane::Template
