#pragma once

#include "game/ui/battle/UI_SettingPanel_OnOff.h"

namespace Morvane::Template {

/// The on/off row of the settings for camera shake, kept in the saved settings.
class UI_SettingPanel_CameraShake final : public UI_SettingPanel_OnOff {
public:
    FIELDS(UI_SettingPanel_CameraShake)

protected:
    bool Read(const UserSettingModel& model) const override;
    void Write(UserSettingModel& model, bool isOn) const override;
};

} // namespace Morvane::Template
