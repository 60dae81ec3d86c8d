#pragma once

#include "engine/base/Ref.h"
#include "game/core/localize/LocalizedText.h"
#include "game/ui/toolkit/toast/ToastBase.h"

#include <string>

namespace Morvane::Template {

/// Announces a wave: the request's key is the text's key, the wave number its parameter.
class UI_WaveStartToastController final : public ToastBase {
public:
    FIELDS(UI_WaveStartToastController, _waveMsg)

    void Initialize(const std::string& toastKey, const std::string& msgKey) override;
    void SetWave(int wave);

private:
    Engine::Ref<LocalizedText> _waveMsg;
};

} // namespace Morvane::Template
