/*
 * Sizes and scales the menu container and switches the panels inside it. Opening and closing both
 * go through Tween, which runs one tween on the container's height and one on its vertical scale,
 * and calls the caller's callback when the height is done. Starting a tween or setting a height
 * first kills what is running, so a new movement replaces the old one and the old callback is
 * dropped.
 */
#include "game/ui/battle/UI_MenuBoardView.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"
#include "engine/tween/Tween.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"

namespace Morvane::Template {

REGISTER_COMPONENT(UI_MenuBoardView);

Engine::Ref<Engine::Node> UI_MenuBoardView::PanelAt(int32_t index) const
{
    switch (index) {
    case 0:
        return _bountyPanel;
    case 1:
        return _heroPanel;
    case 2:
        return _upgradePanel;
    case 3:
        return _miningPanel;
    default:
        return {};
    }
}

void UI_MenuBoardView::ShowMenuPanel(int32_t index)
{
    for (int32_t i = 0; i < 4; ++i)
        if (const auto panel = PanelAt(i))
            panel->SetActive(i == index);
}

void UI_MenuBoardView::HideAllMenuPanels()
{
    // No panel has index -1, so the loop switches all four off.
    ShowMenuPanel(-1);
}

float UI_MenuBoardView::CurrentHeight() const
{
    return _menuContainerRect ? _menuContainerRect->SizeDelta().y : 0;
}

void UI_MenuBoardView::KillTween()
{
    if (_heightTween)
        _heightTween->Kill();
    if (_scaleTween)
        _scaleTween->Kill();
    _heightTween = {};
    _scaleTween = {};
}

void UI_MenuBoardView::SetHeightImmediate(float height)
{
    KillTween();
    if (!_menuContainerRect)
        return;
    _menuContainerRect->SetSizeDelta({ _menuContainerRect->SizeDelta().x, height });
    glm::vec3 scale = _menuContainerRect->GetNode().LocalScale();
    // The scale follows the height: 300 gives 1, while 0 gives 0 and flattens the container.
    scale.y = height > 0 ? 1.0f : 0.0f;
    _menuContainerRect->GetNode().SetLocalScale(scale);
}

void UI_MenuBoardView::Tween(float height, float scale, bool opening, Callback<void()> onComplete)
{
    // Without tweening or a container the callback runs before this call returns, so a caller must
    // have its own state set beforehand.
    if (!_useTween || !_menuContainerRect) {
        SetHeightImmediate(height);
        onComplete();
        return;
    }
    KillTween();
    Engine::Node& container = _menuContainerRect->GetNode();
    if (opening) {
        glm::vec3 start = container.LocalScale();
        start.y = 0;
        container.SetLocalScale(start);
    }
    const Engine::Ease ease = opening ? Engine::Ease::OutQuad : Engine::Ease::InQuad;
    _heightTween
        = Engine::Tweens::Size(*_menuContainerRect, { _menuContainerRect->SizeDelta().x, height }, _tweenDuration);
    _heightTween->SetEase(ease).SetUnscaled();
    _heightTween->OnComplete(*this, [this, onComplete] {
        // Cleared before the callback, which may start another tween; clearing afterwards would
        // drop the handle of that new one.
        _heightTween = {};
        onComplete();
    });
    _scaleTween = Engine::Tweens::ScaleY(container, scale, _tweenDuration);
    _scaleTween->SetEase(ease).SetUnscaled();
}

void UI_MenuBoardView::TweenOpen(Callback<void()> onComplete)
{
    Tween(_openHeight, 1, true, std::move(onComplete));
}

void UI_MenuBoardView::TweenClose(Callback<void()> onComplete)
{
    Tween(0, 0, false, std::move(onComplete));
}

void UI_MenuBoardView::OnDestroy()
{
    KillTween();
}

} // namespace Morvane::Template
