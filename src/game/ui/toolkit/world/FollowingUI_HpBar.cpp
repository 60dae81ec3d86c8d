#include "game/ui/toolkit/world/FollowingUI_HpBar.h"

#include "engine/base/FrameLoop.h"
#include "engine/base/NumberFormat.h"
#include "engine/base/Time.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "game/ui/toolkit/world/FloatingRises.h"

#include <cstdint>
#include <vector>

namespace Morvane::Template {

REGISTER_COMPONENT(FollowingUI_HpBar);

namespace {

// The hides after hits of all bars, waiting, in one flat list that one system of the frame loop runs just before the
// tween system, as a delayed call of the tween system would run each: a wait made before the pass moves in it, one
// made or started over by what a pass calls first moves in the next, and each adds the frame's game time to what it
// has waited until that reaches its delay. A field of bars flashing after hits thus costs a pass over a short list,
// not a tween made, moved and thrown away for each.
struct HideWait {
    Engine::Ref<FollowingUI_HpBar> bar; // null: a free entry
    float elapsed = 0; // seconds of game time waited
    float delay = 0; // seconds
    uint64_t restartedInPass = 0; // the pass under way when it was made or started over, 0 for none
};

struct HideWaits {
    std::vector<HideWait> waits;
    std::vector<int> free; // entries of waits that ended or were cancelled
    uint64_t passes = 0;
    bool advancing = false;
    int systemId = -1;
};

HideWaits& Waits()
{
    static HideWaits waits;
    return waits;
}

void FreeWait(HideWaits& state, int slot)
{
    state.waits[static_cast<size_t>(slot)] = {};
    state.free.push_back(slot);
}

} // namespace

void FollowingUI_HpBar::OnCreate()
{
    FollowingUIBase::OnCreate();
    // The road comes onto the lane from just beyond a 9:16 view's side, and an enemy held there (a boss stunned as it
    // arrives) would otherwise show its HP nowhere.
    _keepOnScreen = true;
    // The list's system is added with the first bar, not at its first hit: one added while the frame's systems run
    // runs from the next frame, and the first hide would end a frame after a delayed call made with the hit.
    if (HideWaits& state = Waits(); state.systemId < 0)
        state.systemId = Engine::FrameLoop::AddSystem(
            Engine::FramePhase::Update, FloatingRises::TweenSystemOrder - 1, [] { AdvanceAutoHides(); });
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
    if (_hideSlot >= 0)
        FreeWait(Waits(), _hideSlot);
    _hideSlot = -1;
}

void FollowingUI_HpBar::ShowAndScheduleAutoHide()
{
    SetVisualActive(true);
    _scheduledGeneration = ++_autoHideGeneration;
    HideWaits& state = Waits();
    // A bar hit tick after tick starts its pending wait over, which then ends where a new one would. Game time: a
    // paused battle keeps the bar up. The wait dies with the element.
    if (_hideSlot < 0) {
        // A wait made by what the pass calls goes after the pass's end, so that it first moves in the next frame.
        if (!state.advancing && !state.free.empty()) {
            _hideSlot = state.free.back();
            state.free.pop_back();
        } else {
            _hideSlot = static_cast<int>(state.waits.size());
            state.waits.emplace_back();
        }
        state.waits[static_cast<size_t>(_hideSlot)].bar = Engine::Ref<FollowingUI_HpBar>(this);
    }
    HideWait& wait = state.waits[static_cast<size_t>(_hideSlot)];
    wait.elapsed = 0;
    wait.delay = _autoHideDelay;
    wait.restartedInPass = state.advancing ? state.passes : 0;
}

void FollowingUI_HpBar::AutoHideDue()
{
    if (_autoHideGeneration == _scheduledGeneration)
        SetVisualActive(false);
}

void FollowingUI_HpBar::AdvanceAutoHides()
{
    HideWaits& state = Waits();
    const float delta = Engine::Time::DeltaTime();
    ++state.passes;
    state.advancing = true;
    const size_t count = state.waits.size();
    for (size_t i = 0; i < count; ++i) {
        HideWait& wait = state.waits[i];
        if (!wait.bar.Identity() || wait.restartedInPass == state.passes)
            continue;
        wait.elapsed += delta;
        if (wait.elapsed < wait.delay)
            continue;
        // A bar that went without switching off took its wait with it.
        FollowingUI_HpBar* bar = wait.bar.TryGet();
        if (bar && bar->_hideSlot == static_cast<int>(i))
            bar->_hideSlot = -1;
        FreeWait(state, static_cast<int>(i));
        if (bar)
            bar->AutoHideDue();
    }
    state.advancing = false;
    // Free entries at the end of the list go, so that it shrinks as the field empties.
    const size_t listed = state.waits.size();
    while (!state.waits.empty() && !state.waits.back().bar.Identity())
        state.waits.pop_back();
    if (state.waits.size() < listed)
        std::erase_if(state.free, [&](int slot) { return static_cast<size_t>(slot) >= state.waits.size(); });
}

bool FollowingUI_HpBar::IsAutoHidePending() const
{
    return _hideSlot >= 0;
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
