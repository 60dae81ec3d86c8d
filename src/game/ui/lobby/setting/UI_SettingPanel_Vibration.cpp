/*
 * Ties the on/off row to the vibration flag of the settings model by overriding the base class's
 * Read and Write, keeping no state here.
 */
#include "game/ui/lobby/setting/UI_SettingPanel_Vibration.h"

#include "engine/scene/ComponentRegistry.h"
#include "game/player/models/UserSettingModel.h"

namespace Morvane::Template {

REGISTER_COMPONENT(UI_SettingPanel_Vibration);

bool UI_SettingPanel_Vibration::Read(const UserSettingModel& model) const
{
    return model.IsVibration();
}

void UI_SettingPanel_Vibration::Write(UserSettingModel& model, bool isOn) const
{
    model.SetIsVibration(isOn);
}

} // namespace Morvane::Template
