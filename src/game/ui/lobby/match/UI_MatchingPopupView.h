#pragma once

#include "engine/base/Event.h"
#include "engine/base/Ref.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/Component.h"

namespace Engine::UI {
class Label;
}

namespace Morvane::Template {

class CustomButton;

/// The matching popup's passive parts: the waiting time and the cancel button.
class UI_MatchingPopupView final : public Engine::Component {
    FIELDS(UI_MatchingPopupView, _cancelButton, _timerText)

public:
    Engine::Event<> OnCancelButtonClick;

    /// "mm:ss", at least two digits each.
    void UpdateTimer(int32_t minutes, int32_t seconds);
    void SetCancelButtonInteractable(bool interactable);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void HandleCancelClick() { OnCancelButtonClick.Raise(); }

    Engine::Ref<CustomButton> _cancelButton;
    Engine::Ref<Engine::UI::Label> _timerText;
};

} // namespace Morvane::Template
