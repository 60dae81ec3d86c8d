#pragma once

#include "engine/base/Ref.h"
#include "engine/tween/Ease.h"
#include "game/core/patterns/Callback.h"
#include "game/ui/toolkit/world/FollowingUIBase.h"

namespace Engine {
class Tween;
namespace UI {
class Label;
}
} // namespace Engine

namespace Morvane::Template {

/// The seconds before a wave, over a fixed spot of the battlefield: it opens upwards, pulses on every number and
/// folds away.
class FollowingUI_WaveCountdown final : public FollowingUIBase {
public:
    FIELDS(FollowingUI_WaveCountdown, _countdownText, _showDuration, _hideDuration, _hideDelay, _showEase, _hideEase,
        _pulseScale, _pulseDuration)

    void UpdateCountdown(int seconds);
    void Show();
    void Hide(Callback<void()> onComplete);

protected:
    void OnDisable() override;

private:
    void KillTweens();

    Engine::Ref<Engine::UI::Label> _countdownText;
    float _showDuration = 0.3f;
    float _hideDuration = 0.25f;
    float _hideDelay = 0;
    Engine::Ease _showEase = Engine::Ease::OutBack;
    Engine::Ease _hideEase = Engine::Ease::InBack;
    float _pulseScale = 0.08f;
    float _pulseDuration = 0.15f;
    Engine::Ref<Engine::Tween> _currentTween;
    Engine::Ref<Engine::Tween> _pulseTween;
};

} // namespace Morvane::Template
