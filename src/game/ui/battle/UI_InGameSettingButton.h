#pragma once

#include "engine/base/Ref.h"
#include "engine/scene/Component.h"

namespace Morvane::Template {

class CustomButton;

/// The battle HUD's gear: opens the battle's settings popup.
class UI_InGameSettingButton final : public Engine::Component {
public:
    FIELDS(UI_InGameSettingButton, _button)

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void HandleClick();

    Engine::Ref<CustomButton> _button;
};

} // namespace Morvane::Template
