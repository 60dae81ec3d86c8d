#pragma once

#include "engine/base/Event.h"
#include "engine/base/Ref.h"
#include "engine/scene/TemplateRef.h"
#include "game/battle/skills/controls/WorldUIHandlerBase.h"
#include "game/ui/toolkit/world/IFollowingTriggerButton.h"

#include <glm/vec3.hpp>

namespace Engine {
class Node;
}

namespace Morvane::Template {

class WorldUIEventChannel;

/// Owns a skill's plain trigger button over its hero, as the cost button's handler does.
class SkillTriggerButtonUIHandler final
    : public WorldButtonUIHandler<IFollowingTriggerButton, &IFollowingTriggerButton::OnTriggerClicked> {
public:
    explicit SkillTriggerButtonUIHandler(Engine::Ref<WorldUIEventChannel> worldUIEventChannel);

    /// The button was pressed.
    Engine::Event<>& OnTriggerClicked() noexcept { return Clicked; }

    void SetInteractable(bool interactable);

private:
};

} // namespace Morvane::Template
