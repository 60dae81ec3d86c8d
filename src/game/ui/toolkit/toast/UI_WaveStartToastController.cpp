/*
 * Announces a wave through one localized text: Initialize gives it the message key, SetWave the
 * number as its parameter, and both skip the text when it is unset.
 */
#include "game/ui/toolkit/toast/UI_WaveStartToastController.h"

#include "engine/scene/ComponentRegistry.h"

namespace Morvane::Template {

REGISTER_COMPONENT(UI_WaveStartToastController);

void UI_WaveStartToastController::Initialize(const std::string& toastKey, const std::string& msgKey)
{
    ToastBase::Initialize(toastKey, msgKey);
    if (_waveMsg)
        _waveMsg->SetKey(msgKey);
}

void UI_WaveStartToastController::SetWave(int wave)
{
    if (_waveMsg)
        _waveMsg->SetParameter(std::to_string(wave));
}

} // namespace Morvane::Template
