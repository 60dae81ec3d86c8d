#pragma once

#include "engine/base/CancellationSource.h"
#include "engine/base/Event.h"
#include "engine/base/Ref.h"
#include "engine/base/Task.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/Component.h"
#include "game/ui/toolkit/EPopupType.h"

#include <optional>

namespace Engine {
class Node;
namespace UI {
class Button;
}
} // namespace Engine

namespace Morvane::Template {

class ILobbyCaptainPreviewService;
class PopupEventChannel;

/// The tap area over the lobby's captain. Each tap plays a short motion and locks taps for its length; every
/// `_pressThreshold`-th counted tap switches between standing and flying, where a tap plays the easter egg. Closing a
/// popup, or a new skin while no popup is open, puts the captain back into its state's resting motion.
class UI_CaptainPreviewAnimationToggle final : public Engine::Component {
public:
    FIELDS(UI_CaptainPreviewAnimationToggle, _button, _effectTransform, _pressThreshold, _firstMotionDuration,
        _secondMotionDuration)

    /// Raised after each switch with the new state (true: flying).
    Engine::Event<bool> OnToggled;

    void HandleButtonClick();
    void HandleSkinApplied();
    void HandlePopupClosed(const EPopupType& type);
    void RestoreCachedStateMotion();

    bool IsSecondActive() const noexcept { return _isSecondActive; }
    bool IsMotionPlaying() const noexcept { return _isMotionPlaying; }
    int PressCount() const noexcept { return _pressCount; }

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    Engine::Ref<ILobbyCaptainPreviewService> ResolveService();
    void Toggle();
    void PlayCurrentStateMotion();
    void PlayEasterEggMotion();
    void StartLock(float seconds, bool flyAfter);
    void CancelLock();
    Engine::Task<> LockAsync(float seconds, bool flyAfter, Engine::CancellationToken token);

    Engine::Ref<Engine::UI::Button> _button;
    Engine::Ref<Engine::Node> _effectTransform;
    int _pressThreshold = 10;
    float _firstMotionDuration = 0.3f; // seconds, unscaled
    float _secondMotionDuration = 0.3f; // seconds, unscaled

    Engine::Ref<ILobbyCaptainPreviewService> _previewService;
    Engine::Ref<PopupEventChannel> _popupEventChannel;
    bool _skinAppliedSubscribed = false;
    int _pressCount = 0;
    bool _isSecondActive = false;
    bool _isMotionPlaying = false;
    std::optional<Engine::CancellationSource> _motionCts;
};

} // namespace Morvane::Template
