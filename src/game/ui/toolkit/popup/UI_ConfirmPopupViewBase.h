#pragma once

#include "engine/base/Event.h"
#include "engine/base/Ref.h"
#include "engine/scene/Component.h"
#include "game/ui/toolkit/button/CustomButton.h"

namespace Morvane::Template {

/// What the confirmation popups' faces share: a confirm button whose click is passed on as `OnConfirmClick`.
class UI_ConfirmPopupViewBase : public Engine::Component {
public:
    FIELDS(UI_ConfirmPopupViewBase, _confirmButton)

    Engine::Event<> OnConfirmClick;

protected:
    UI_ConfirmPopupViewBase() = default;
    void OnEnable() override;
    void OnDisable() override;

private:
    void HandleConfirmClick();

    Engine::Ref<CustomButton> _confirmButton;
};

} // namespace Morvane::Template
