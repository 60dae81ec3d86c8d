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
class LocalizedText;

/// The matching popup's passive parts: the title and message of the matching kind, the waiting time and the cancel
/// button.
class UI_MatchingPopupView final : public Engine::Component {
    FIELDS(UI_MatchingPopupView, _cancelButton, _timerText, _title, _messageText)

public:
    Engine::Event<> OnCancelButtonClick;

    /// "mm:ss", at least two digits each.
    void UpdateTimer(int32_t minutes, int32_t seconds);
    void SetCancelButtonInteractable(bool interactable);
    /// A duel looks for opponents; co-op looks for a partner and falls back to a bot.
    void ShowMatchKind(bool isPvp);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void HandleCancelClick() { OnCancelButtonClick.Raise(); }

    Engine::Ref<CustomButton> _cancelButton;
    Engine::Ref<Engine::UI::Label> _timerText;
    Engine::Ref<Engine::UI::Label> _title;
    Engine::Ref<LocalizedText> _messageText;
};

} // namespace Morvane::Template
