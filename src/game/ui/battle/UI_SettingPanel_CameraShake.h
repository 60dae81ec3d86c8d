#pragma once

#include "engine/base/Ref.h"
#include "engine/scene/Component.h"

#include <string>

namespace Engine::UI {
class Image;
}

namespace Morvane::Template {

class CustomButton;
class UserSettingModel;

/// The on/off row of the settings for camera shake, kept in the saved settings.
class UI_SettingPanel_CameraShake final : public Engine::Component {
public:
    FIELDS(UI_SettingPanel_CameraShake, _onButton, _offButton, _onButtonImage, _offButtonImage, _enableSprite,
        _disableSprite)

    void Setup(Engine::Ref<UserSettingModel> userModel);
    void SetValue(bool isOn);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void HandleOn() { SetValue(true); }
    void HandleOff() { SetValue(false); }
    void Redraw();

    Engine::Ref<CustomButton> _onButton;
    Engine::Ref<CustomButton> _offButton;
    Engine::Ref<Engine::UI::Image> _onButtonImage;
    Engine::Ref<Engine::UI::Image> _offButtonImage;
    std::string _enableSprite = "ui/buttons/green";
    std::string _disableSprite = "ui/buttons/grey";
    Engine::Ref<UserSettingModel> _userModel;
};

} // namespace Morvane::Template
