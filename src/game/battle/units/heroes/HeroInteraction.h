#pragma once

#include "engine/base/Ref.h"
#include "engine/reflect/GlmTypes.h"
#include "engine/scene/Component.h"
#include "engine/scene/TemplateRef.h"

#include <glm/vec3.hpp>

namespace Engine {
class Node;
}

namespace Morvane::Template {

class FollowingUI_PentagramMove;
class HeroController;
class IHeroService;
class WorldUIEventChannel;

/// On Hard, a button over the local player's selected hero that sends the hero into the pentagram space.
class HeroInteraction final : public Engine::Component {
public:
    FIELDS(HeroInteraction, _pentagramMoveUIPrefab, _uiOffset)

    static constexpr int SLOTS_PER_PLAYER = 3;
    static constexpr int TOTAL_SLOTS = 6;

    /// Whether this hero holds one of the pentagram's hero slots in the verified frame.
    bool IsInPentagram();
    Engine::Ref<FollowingUI_PentagramMove> Button() const { return _followingUI; }

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnUpdate() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void HandleSelectionChanged(const bool& selected);
    /// Shows the button exactly when the hero is selected and not in the pentagram.
    void ShowButtonAsDue();
    void TryInitialize();
    void HandleCreated(Engine::Ref<Engine::Node> object);
    void HandleMoveClicked();

    Engine::TemplateRef<> _pentagramMoveUIPrefab;
    glm::vec3 _uiOffset { 0, 1.2f, 0 };
    Engine::Ref<HeroController> _controller;
    Engine::Ref<WorldUIEventChannel> _worldUIEventChannel;
    Engine::Ref<IHeroService> _heroService;
    Engine::Ref<FollowingUI_PentagramMove> _followingUI;
    Engine::Ref<Engine::Node> _followingUIObject;
    bool _initialized = false;
    bool _buttonRequested = false; // by this set-up; its answer may come later
    bool _isSelected = false;
    bool _waitsForSelection = false; // off the frame's updates with its button hidden until the hero is selected
    int32_t _pentagramCachedFrame = -1;
    bool _cachedInPentagram = false;
};

} // namespace Morvane::Template
