#include "game/ui/toolkit/world/FollowingUI_HpBar.h"

#include "engine/base/NumberFormat.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"
#include "engine/tween/Tween.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"

namespace Morvane::Template {

REGISTER_COMPONENT(FollowingUI_HpBar);

void FollowingUI_HpBar::OnCreate()
{
    FollowingUIBase::OnCreate();
    if (!_fillImage && _hpSlider && _hpSlider->FillRect())
        _fillImage = _hpSlider->FillRect()->GetComponent<Engine::UI::Image>();
    if (!_visualRoot && _hpSlider)
        _visualRoot = _hpSlider->NodeRef();
}

void FollowingUI_HpBar::SetHp(int64_t current, int64_t max)
{
    const int64_t previous = _currentHp;
    const bool hadValue = _hasInitialized;
    const bool unchanged = hadValue && current == previous && max == _maxHp;
    _currentHp = current;
    _maxHp = max;
    _hasInitialized = true;
    if (max <= 0)
        return;
    const float fraction = static_cast<float>(current) / static_cast<float>(max);
    // The same value again shows what it shows: only whether the bar stays up is decided anew.
    if (!unchanged) {
        if (_hpSlider)
            _hpSlider->SetValueWithoutNotify(fraction);
        // Most hits leave the bar in its band: the fill keeps the colour it has, unread, and the renderer's copy with
        // it.
        const int8_t band = fraction >= 0.66f ? 0 : fraction >= 0.33f ? 1 : fraction >= 0.15f ? 2 : 3;
        if (band != _fillBand && _fillImage) {
            _fillBand = band;
            _fillImage->SetColor(band == 0 ? _fullHpColor
                    : band == 1            ? _halfHpColor
                    : band == 2            ? _lowHpColor
                                           : _criticalHpColor);
        }
    }
    if (_hpText && _hpText->IsEnabled() && _displayedHp != current) {
        _displayedHp = current;
        _hpText->SetText(Engine::Format("{0}", current));
    }
    if (_autoHideAfterHit && hadValue && fraction > 0 && current < previous) {
        ShowAndScheduleAutoHide();
        return;
    }
    CancelAutoHide();
    SetVisualActive(fraction < 1 || !_hideWhenFull);
}

void FollowingUI_HpBar::CancelAutoHide()
{
    ++_autoHideGeneration;
    if (_autoHideCall)
        _autoHideCall->Kill();
    _autoHideCall = {};
}

void FollowingUI_HpBar::ShowAndScheduleAutoHide()
{
    SetVisualActive(true);
    _scheduledGeneration = ++_autoHideGeneration;
    // A bar hit tick after tick starts its pending wait over, which then ends where a new one would.
    if (_autoHideCall && _scheduledDelay == _autoHideDelay && _autoHideCall->RestartDelay())
        return;
    if (_autoHideCall)
        _autoHideCall->Kill();
    _scheduledDelay = _autoHideDelay;
    // Game time: a paused battle keeps the bar up. The wait dies with the element.
    _autoHideCall = Engine::Tweens::DelayedCall(_autoHideDelay, *this, [this] {
        if (_autoHideGeneration == _scheduledGeneration)
            SetVisualActive(false);
    });
}

void FollowingUI_HpBar::SetVisualActive(bool active)
{
    if (_visualRoot && _visualRoot->IsActiveSelf() != active)
        _visualRoot->SetActive(active);
    if (_hpText && _hpText->GetNode().IsActiveSelf() != active)
        _hpText->GetNode().SetActive(active);
    // A hidden bar, as most are at full HP, does not follow its unit; shown, it is placed at once.
    if (!_visualRoot || !Target())
        return;
    if (!active)
        SetFollowing(false);
    else if (!IsFollowing()) {
        SetFollowing(true);
        UpdatePosition();
    }
}

void FollowingUI_HpBar::FetchPartsAhead() const noexcept
{
    if (const Engine::UI::Slider* slider = _hpSlider.TryGet())
        slider->FetchAhead();
    if (const Engine::Node* root = _visualRoot.TryGet())
        root->AskForWorld();
}

bool FollowingUI_HpBar::IsVisualShown() const
{
    return _visualRoot && _visualRoot->IsActiveSelf();
}

void FollowingUI_HpBar::SetHideWhenFull(bool hide)
{
    _hideWhenFull = hide;
    if (_maxHp > 0)
        ApplyVisibility(static_cast<float>(_currentHp) / static_cast<float>(_maxHp));
}

void FollowingUI_HpBar::ApplyVisibility(float fraction)
{
    SetVisualActive(!_hideWhenFull || fraction < 1);
}

void FollowingUI_HpBar::SetAutoHideAfterHit(bool enable, float delay)
{
    _autoHideAfterHit = enable;
    _autoHideDelay = delay;
}

void FollowingUI_HpBar::SetHpTextVisible(bool visible)
{
    if (_hpText)
        _hpText->SetEnabled(visible);
}

void FollowingUI_HpBar::SetHpColor(Engine::Color color)
{
    if (_fillImage)
        _fillImage->SetColor(color);
    _fillBand = NoBand; // until the next value, which gives a band's colour back
}

void FollowingUI_HpBar::OnDisable()
{
    FollowingUIBase::OnDisable();
    _hasInitialized = false;
    _fillBand = NoBand;
    CancelAutoHide();
    _displayedHp = std::numeric_limits<int64_t>::min();
}

} // namespace Morvane::Template
