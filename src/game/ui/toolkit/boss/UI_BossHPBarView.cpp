/*
 * Draws the state it is handed and keeps no HP of its own. UpdateView sets the main slider, lets
 * UpdateGhostSlider trail behind it, picks looks for the front and ghost images, and shows the
 * next bar's look underneath while more than one bar is left. Looks repeat when there are more
 * bars than entries.
 */
#include "game/ui/toolkit/boss/UI_BossHPBarView.h"

#include "engine/base/NumberFormat.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"
#include "engine/tween/Tween.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Label.h"
#include "engine/ui/Slider.h"

namespace Morvane::Template {

REGISTER_COMPONENT(UI_BossHPBarView);

void UI_BossHPBarView::OnCreate()
{
    // Kept because a look with its own sprite replaces it, and a later colour-only look needs it
    // back.
    if (_hpFillImage)
        _defaultSprite = _hpFillImage->SpriteKey();
}

void UI_BossHPBarView::SetActive(bool active)
{
    GetNode().SetActive(active);
}

void UI_BossHPBarView::UpdateView(float fillAmount, int currentBarIndex, int remainingBars)
{
    static_cast<void>(currentBarIndex);
    if (_hpSlider)
        _hpSlider->SetValueWithoutNotify(fillAmount);
    UpdateGhostSlider(fillAmount);
    // Without looks there is nothing to take a remainder by: the first look, which then draws nothing.
    const int looks = static_cast<int>(_barColorInfos.size());
    // Counted from the bottom bar, which uses look 0. With 3 looks and 5 bars left, the front gets
    // 4 % 3 = 1 and the one beneath 3 % 3 = 0.
    const int look = remainingBars >= 1 && looks > 0 ? (remainingBars - 1) % looks : 0;
    ApplyColorToImage(_hpFillImage.TryGet(), look, false);
    ApplyColorToImage(_damageTweenImage.TryGet(), look, true);
    if (_lifeText)
        _lifeText->SetText(Engine::Format("X{0}", remainingBars));
    if (remainingBars > 1) {
        if (_backgroundImage) {
            _backgroundImage->GetNode().SetActive(true);
            ApplyColorToImage(_backgroundImage.TryGet(), looks > 0 ? (remainingBars - 2) % looks : 0, false);
        }
        // An empty bar with others below it does not raise OnBarEmpty.
        return;
    }
    if (_backgroundImage)
        _backgroundImage->GetNode().SetActive(false);
    if (fillAmount <= 0)
        OnBarEmpty.Raise();
}

void UI_BossHPBarView::ApplyColorToImage(Engine::UI::Image* image, int index, bool isGhost) const
{
    if (_barColorInfos.empty() || !image)
        return;
    int at = index % static_cast<int>(_barColorInfos.size());
    if (at < 0)
        at = 0;
    const BossHPBarColorInfo& info = _barColorInfos[static_cast<size_t>(at)];
    Engine::Color color;
    if (!info.BarSprite.empty()) {
        image->SetSprite(info.BarSprite);
        color = Engine::Color(1, 1, 1, 1);
    } else {
        if (!_defaultSprite.empty())
            image->SetSprite(_defaultSprite);
        color = info.BarColor;
    }
    if (isGhost) {
        // The ghost is the same look at 60% brightness; alpha stays as it was.
        color.r *= 0.6f;
        color.g *= 0.6f;
        color.b *= 0.6f;
    }
    image->SetColor(color);
}

void UI_BossHPBarView::UpdateGhostSlider(float target)
{
    if (!_damageTweenSlider)
        return;
    const float current = _damageTweenSlider->Value();
    if (target == current)
        return;
    // The old tween would keep pulling the ghost towards an outdated fill.
    if (_ghostTween && _ghostTween->IsActive())
        _ghostTween->Kill();
    _ghostTween = {};
    // A rise is a heal or a fresh bar, such as 0.1 to 0.9. The ghost jumps there, since it only
    // trails losses.
    if (target > current) {
        _damageTweenSlider->SetValueWithoutNotify(target);
        return;
    }
    _ghostTween = Engine::Tweens::Value(*_damageTweenSlider, target, 1.0f);
    _ghostTween->SetEase(Engine::Ease::OutQuad);
}

} // namespace Morvane::Template
