#pragma once

#include "engine/base/Ref.h"
#include "engine/scene/Component.h"

#include <string>

namespace Engine::UI {
class Image;
class Slider;
} // namespace Engine::UI

namespace Morvane::Template {

class CustomButton;
class ISoundService;
class SoundSetting;
class UserSettingModel;

/// One volume row of the settings: a slider that sets the music or effect volume live and in the saved
/// settings, and a speaker icon that mutes or restores full volume.
class UI_SettingPanel_Sound final : public Engine::Component {
public:
    FIELDS(UI_SettingPanel_Sound, _muteSprite, _unmuteSprite, _soundSlider, _soundIcon, _muteButton, _isBgm)

    void Setup(Engine::Ref<UserSettingModel> userModel);
    void HandleSliderChanged(const float& value);
    void HandleMuteClicked();

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void ShowCurrentVolume();
    void UpdateIcon(float volume);

    std::string _muteSprite = "icons/menu/close";
    std::string _unmuteSprite = "icons/menu/settings";
    Engine::Ref<Engine::UI::Slider> _soundSlider;
    Engine::Ref<Engine::UI::Image> _soundIcon;
    Engine::Ref<CustomButton> _muteButton;
    bool _isBgm = true;
    Engine::Ref<ISoundService> _soundService;
    Engine::Ref<SoundSetting> _soundSetting;
    Engine::Ref<UserSettingModel> _userModel;
};

} // namespace Morvane::Template
