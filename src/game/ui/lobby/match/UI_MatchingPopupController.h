#pragma once

#include "engine/base/Event.h"
#include "engine/base/Ref.h"
#include "engine/reflect/Reflect.h"
#include "game/ui/toolkit/popup/PopupBase.h"

namespace Morvane::Template {

class UI_MatchingPopupView;

/// Shown while random co-op or PvP matching looks for players: the time spent waiting and a cancel button. Its
/// openers cancel the matching on `OnMatchingCancelled` and call `DisableCancelButton` once the match starts
/// completing; it never talks to the matching service itself.
class UI_MatchingPopupController final : public PopupBase {
    FIELDS(UI_MatchingPopupController, _view)

public:
    Engine::Event<> OnMatchingCancelled;

    void Setup() override;
    /// The timer stops and the matching can no longer be cancelled from here.
    void DisableCancelButton();
    void HandleCancel();

    bool IsTimerRunning() const noexcept { return _isTimerRunning; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate() override;

private:
    void Refresh();

    Engine::Ref<UI_MatchingPopupView> _view;
    float _elapsedTime = 0; // seconds, scaled
    bool _isTimerRunning = false;
    int32_t _lastDisplayedSecond = -1;
};

} // namespace Morvane::Template
