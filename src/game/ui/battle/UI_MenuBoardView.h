#pragma once

#include "engine/base/Ref.h"
#include "engine/scene/Component.h"
#include "game/core/patterns/Callback.h"

#include <cstdint>

namespace Engine {
class Node;
class Tween;
namespace UI {
class RectTransform;
}
} // namespace Engine

namespace Morvane::Template {

/// The container above the board's tabs that slides open to show one menu panel at a time. Its tweens run on real
/// time, apart from the battle's speed and pause.
class UI_MenuBoardView final : public Engine::Component {
public:
    FIELDS(UI_MenuBoardView, _menuContainerRect, _bountyPanel, _heroPanel, _upgradePanel, _miningPanel, _useTween,
        _openHeight, _tweenDuration)

    void ShowMenuPanel(int32_t index);
    void HideAllMenuPanels();
    void SetHeightImmediate(float height);
    void TweenOpen(Callback<void()> onComplete);
    void TweenClose(Callback<void()> onComplete);
    /// Stops the running tweens without completing them.
    void KillTween();

    float CurrentHeight() const;

protected:
    void OnDestroy() override;

private:
    void Tween(float height, float scale, bool opening, Callback<void()> onComplete);
    Engine::Ref<Engine::Node> PanelAt(int32_t index) const;

    Engine::Ref<Engine::UI::RectTransform> _menuContainerRect;
    Engine::Ref<Engine::Node> _bountyPanel;
    Engine::Ref<Engine::Node> _heroPanel;
    Engine::Ref<Engine::Node> _upgradePanel;
    Engine::Ref<Engine::Node> _miningPanel;
    bool _useTween = true;
    float _openHeight = 300; // canvas units
    float _tweenDuration = 0.3f; // seconds, unscaled
    Engine::Ref<Engine::Tween> _heightTween;
    Engine::Ref<Engine::Tween> _scaleTween;
};

} // namespace Morvane::Template
