/*
 * Declares the view that UI_LobbyPage_Main listens to and sends prices to; it decides nothing
 * about whether a start is allowed.
 */
#pragma once

#include "engine/base/Event.h"
#include "engine/base/Ref.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/Component.h"

namespace Morvane::Template {

class CustomButton;
class UI_CurrencyText;

/// The main page's stage-start button with the energy it costs.
class UI_LobbyPage_MainView final : public Engine::Component {
    FIELDS(UI_LobbyPage_MainView, _stageStartButton, _enterCurrencyText)

public:
    // Carries no data; the subscriber checks energy and guards against repeated taps.
    Engine::Event<> OnStageStartButtonClick;

    void UpdateEnterCurrency(int amount);
    void SetStageStartButtonInteractable(bool interactable);
    void HandleStageStartClick() { OnStageStartButtonClick.Raise(); }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Engine::Ref<CustomButton> _stageStartButton;
    Engine::Ref<UI_CurrencyText> _enterCurrencyText;
};

} // namespace Morvane::Template
