#pragma once

#include "engine/base/Event.h"
#include "engine/base/Object.h"
#include "engine/base/Ref.h"
#include "engine/scene/TemplateRef.h"

#include <glm/vec3.hpp>
#include <string>

namespace Engine {
class Node;
}

namespace Morvane::Template {

class IFollowingLensSlot;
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
class FlameUpgradeUIHandler final : public Engine::Object {
public:
    Engine::Event<> OnUpgradeClicked;
    Engine::Event<> OnUIReady;

    FlameUpgradeUIHandler(Engine::Ref<WorldUIEventChannel> worldUIEventChannel, std::string costSprite);

    void RequestUI(const Engine::TemplateRef<>& prefab, const Engine::Ref<Engine::Node>& owner, glm::vec3 offset);
    void Release();
    bool IsUIAlive() const { return _lensSlotUI && _uiObject; }
    void SetFocusAreaVisible(bool visible);
    void Refresh(const FlameUpgradeUIState& state);

private:
    void HandleUICreated(Engine::Ref<Engine::Node> object);
    void HandleClicked() { OnUpgradeClicked.Raise(); }

    Engine::Ref<WorldUIEventChannel> _worldUIEventChannel;
    Engine::Ref<IFollowingLensSlot> _lensSlotUI;
    Engine::Ref<Engine::Node> _uiObject;
    bool _releasePending = false;
    std::string _costSprite;
};

} // namespace Morvane::Template
