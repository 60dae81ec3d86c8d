#pragma once

#include "engine/base/CancellationSource.h"
#include "engine/base/Task.h"
#include "game/ui/toolkit/popup/PopupBase.h"

#include <optional>

namespace Morvane::Template {

/// `Popup_DifficultyTransition`: a short word that the difficulty changed, closing itself after `_durationSeconds`.
class UI_DifficultyTransitionPopupController final : public PopupBase {
    FIELDS(UI_DifficultyTransitionPopupController, _durationSeconds)

public:
    void Setup() override { }
    void OnShow() override;
    void OnHide() override;
    void StartAutoClose();
    void CancelAutoClose();

private:
    Engine::Task<> AutoCloseAsync(Engine::CancellationToken token);

    float _durationSeconds = 1; // seconds, unscaled
    std::optional<Engine::CancellationSource> _closeCts;
};

} // namespace Morvane::Template
