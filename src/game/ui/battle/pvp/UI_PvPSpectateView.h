#pragma once

#include "engine/base/Event.h"
#include "engine/base/Ref.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/Component.h"

#include <optional>
#include <string>
#include <vector>

namespace Engine {
class Node;
}

namespace Morvane::Template {

class CustomButton;
class LocalizedText;

/// The overlay over a duel once the local lane is settled: it shows its own objects, hides the HUD's, and carries a
/// status text and the way out; the end of the match counts its result down on it.
class UI_PvPSpectateView final : public Engine::Component {
    FIELDS(UI_PvPSpectateView, _activateObjects, _deactivateObjects, _exitButton, _statusText, _countdownKey,
        _clearedKey)

public:
    Engine::Event<> OnExitButtonClick;

    void Show();
    void Hide();
    void SetResultCountdownSeconds(int seconds);
    void SetClearedStatus();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void HandleExitClick() { OnExitButtonClick.Raise(); }

    std::vector<Engine::Ref<Engine::Node>> _activateObjects;
    std::vector<Engine::Ref<Engine::Node>> _deactivateObjects;
    Engine::Ref<CustomButton> _exitButton;
    Engine::Ref<LocalizedText> _statusText;
    std::string _countdownKey = "pvp_result_countdown";
    std::string _clearedKey;
    std::optional<std::vector<bool>> _capturedStates;
};

} // namespace Morvane::Template
