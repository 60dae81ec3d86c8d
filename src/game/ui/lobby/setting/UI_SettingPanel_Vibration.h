#pragma once

#include "game/ui/battle/UI_SettingPanel_OnOff.h"

namespace Morvane::Template {

/// The on/off row of the settings for the device's vibration, kept in the saved settings.
class UI_SettingPanel_Vibration final : public UI_SettingPanel_OnOff {
public:
    FIELDS(UI_SettingPanel_Vibration)

protected:
    bool Read(const UserSettingModel& model) const override;
    void Write(UserSettingModel& model, bool isOn) const override;
};

} // namespace Morvane::Template
