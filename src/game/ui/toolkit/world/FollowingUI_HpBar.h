#pragma once

#include "engine/base/Color.h"
#include "engine/base/Ref.h"
#include "game/ui/toolkit/world/FollowingUIBase.h"
#include "game/ui/toolkit/world/IFollowingHpBar.h"

#include <cstdint>
#include <limits>

namespace Engine {
class Node;
namespace UI {
class Image;
class Label;
class Slider;
} // namespace UI
} // namespace Engine

namespace Morvane::Template {

/// An HP bar over a unit: the bar's fill in four colour bands by the share of HP left, an optional HP number, hidden
/// at full HP and, after a hit that did not kill, shown for `_autoHideDelay` seconds of game time. While hidden it
/// does not follow its unit.
class FollowingUI_HpBar final : public FollowingUIBase, public IFollowingHpBar {
public:
    FIELDS(FollowingUI_HpBar, _hpSlider, _fillImage, _hpText, _visualRoot, _fullHpColor, _halfHpColor, _lowHpColor,
        _criticalHpColor, _hideWhenFull, _autoHideAfterHit, _autoHideDelay)

    void SetHp(int64_t current, int64_t max) override;
    void SetOffset(glm::vec3 offset) override { _offset = offset; }
    void SetHpTextVisible(bool visible) override;
    void SetHpColor(Engine::Color color) override;
    void SetHideWhenFull(bool hide);
    void SetAutoHideAfterHit(bool enable, float delay);
    void CancelAutoHide();
    /// Shows the bar exactly when it is not full or full bars are not hidden.
    void ApplyVisibility(float fraction);

    bool IsVisualShown() const;
    /// Whether a hide after a hit is waiting to be due.
    bool IsAutoHidePending() const;
    /// Ask memory for what setting the bar reads, for a walk over many bars, one stage at a time, each once the one
    /// before is at hand: the bar's own state; the handles of its slider, visual root and unit; the slider and root.
    void FetchAhead() const noexcept
    {
        __builtin_prefetch(&_hpSlider);
        __builtin_prefetch(&_currentHp);
        __builtin_prefetch(&_hideSlot);
    }
    void FetchHandlesAhead() const noexcept
    {
        __builtin_prefetch(_hpSlider.Identity());
        __builtin_prefetch(_visualRoot.Identity());
        __builtin_prefetch(Target().Identity());
    }
    void FetchPartsAhead() const noexcept;

protected:
    void OnCreate() override;
    void OnDisable() override;

private:
    void ShowAndScheduleAutoHide();
    void SetVisualActive(bool active);
    void AutoHideDue();
    /// Moves every pending hide by the frame's game time and carries out those that are due.
    static void AdvanceAutoHides();

    Engine::Ref<Engine::UI::Slider> _hpSlider;
    Engine::Ref<Engine::UI::Image> _fillImage;
    Engine::Ref<Engine::UI::Label> _hpText;
    Engine::Ref<Engine::Node> _visualRoot;
    Engine::Color _fullHpColor { 0.2f, 0.8f, 0.2f, 1 };
    Engine::Color _halfHpColor { 0.8f, 0.8f, 0.2f, 1 };
    Engine::Color _lowHpColor { 0.8f, 0.4f, 0.2f, 1 };
    Engine::Color _criticalHpColor { 0.8f, 0.2f, 0.2f, 1 };
    bool _hideWhenFull = true;
    bool _autoHideAfterHit = true;
    float _autoHideDelay = 0.2f; // seconds of game time
    int64_t _currentHp = 0;
    int64_t _maxHp = 0;
    bool _hasInitialized = false;
    int64_t _displayedHp = std::numeric_limits<int64_t>::min();
    static constexpr int8_t NoBand = -1;
    /// The colour band the fill was last given by a value (0 full to 3 critical), or `NoBand` when it may show another.
    int8_t _fillBand = NoBand;
    int _autoHideGeneration = 0;
    int _scheduledGeneration = 0; // the generation the pending hide belongs to
    /// The pending hide's place in the list of waits that one frame system runs for every bar; one at most, started
    /// over by each hit, so that a bar hit every tick keeps one wait. -1 when none is pending.
    int _hideSlot = -1;
};

} // namespace Morvane::Template
