#pragma once

#include "engine/base/Ref.h"
#include "engine/scene/Component.h"
#include "engine/ui/Graphic.h"
#include "game/ui/toolkit/button/CustomButton.h"

#include <string>

namespace Morvane::Template {

class UserSettingModel;

/// An on/off row of the settings that keeps one flag of the saved settings: the button of the current state wears
/// the enabled sprite, the other the disabled one. Each row names its flag.
class UI_SettingPanel_OnOff : public Engine::Component {
public:
    FIELDS(UI_SettingPanel_OnOff, _onButton, _offButton, _onButtonImage, _offButtonImage, _enableSprite, _disableSprite)

    void Setup(Engine::Ref<UserSettingModel> userModel);
    void SetValue(bool isOn);

protected:
    void OnEnable() override;
    void OnDisable() override;
    virtual bool Read(const UserSettingModel& model) const = 0;
    virtual void Write(UserSettingModel& model, bool isOn) const = 0;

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
