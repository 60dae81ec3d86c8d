#pragma once

#include "engine/base/Event.h"
#include "engine/base/Ref.h"
#include "engine/scene/TemplateRef.h"
#include "game/battle/skills/controls/WorldUIHandlerBase.h"
#include "game/ui/toolkit/world/IOverclockUI.h"

#include <glm/vec3.hpp>

namespace Engine {
class Node;
}

namespace Morvane::Template {

class WorldUIEventChannel;

/// Owns the overclock button over a hero: requests it, passes its presses on, shows the chance or "완료" and hands
/// it back. A release before the button arrives is honoured when it does.
class OverclockUIHandler final : public WorldButtonUIHandler<IOverclockUI, &IOverclockUI::OnOverclockClicked> {
public:
    explicit OverclockUIHandler(Engine::Ref<WorldUIEventChannel> worldUIEventChannel);

    /// The button was pressed.
    Engine::Event<>& OnOverclockClicked() noexcept { return Clicked; }

    /// The chance as a whole percent, or "완료" and no press once used.
    void Refresh(float chancePercent, bool isUsed);

private:
};

} // namespace Morvane::Template
