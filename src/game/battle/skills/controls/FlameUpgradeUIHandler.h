#pragma once

#include "engine/base/Event.h"
#include "engine/base/Ref.h"
#include "engine/scene/TemplateRef.h"
#include "game/battle/skills/controls/WorldUIHandlerBase.h"
#include "game/ui/toolkit/world/IFollowingLensSlot.h"

#include <glm/vec3.hpp>
#include <memory>
#include <string>

namespace Engine {
struct SpriteFrame;
class Node;
} // namespace Engine

namespace Morvane::Template {

class WorldUIEventChannel;

/// What the flame upgrade's panel shows.
struct FlameUpgradeUIState {
    int CurrentLevel = 0;
    int MaxLevel = 0;
    bool IsMaxLevel = false;
    bool CanAfford = false;
    int UpgradeCost = 0;
};

/// Owns the flame upgrade's panel over its hero: a following lens slot with the level, the cost and the upgrade
/// button. A release that comes before the panel hands the panel back as soon as it arrives.
class FlameUpgradeUIHandler final
    : public WorldButtonUIHandler<IFollowingLensSlot, &IFollowingLensSlot::OnUpgradeClicked> {
public:
    FlameUpgradeUIHandler(
        Engine::Ref<WorldUIEventChannel> worldUIEventChannel, std::shared_ptr<const Engine::SpriteFrame> costSprite);

    /// The panel's upgrade button was pressed.
    Engine::Event<>& OnUpgradeClicked() noexcept { return Clicked; }

    bool IsUIAlive() const { return _ui && HasUI(); }
    void Refresh(const FlameUpgradeUIState& state);

protected:
    void OnBound(IFollowingLensSlot& ui) override;

private:
    std::shared_ptr<const Engine::SpriteFrame> _costSprite;
};

} // namespace Morvane::Template
