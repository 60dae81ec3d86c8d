/*
 * Ties the on/off row to the camera shake flag of the saved settings; the base class handles
 * buttons and drawing and calls Read and Write.
 */
#include "game/ui/battle/UI_SettingPanel_CameraShake.h"

#include "engine/scene/ComponentRegistry.h"
#include "game/player/models/UserSettingModel.h"

namespace Morvane::Template {

REGISTER_COMPONENT(UI_SettingPanel_CameraShake);

bool UI_SettingPanel_CameraShake::Read(const UserSettingModel& model) const
{
    return model.IsCameraShake();
}

void UI_SettingPanel_CameraShake::Write(UserSettingModel& model, bool isOn) const
{
    model.SetIsCameraShake(isOn);
}

} // namespace Morvane::Template
