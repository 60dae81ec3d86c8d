#pragma once

#include "engine/base/Ref.h"
#include "game/core/localize/LocalizedText.h"
#include "game/ui/toolkit/toast/ToastBase.h"

#include <string>

namespace Morvane::Template {

/// The match's opening banner: an empty request key keeps the template's own text.
class UI_GameStartToastController final : public ToastBase {
public:
    FIELDS(UI_GameStartToastController, _toastMsg)

    void Initialize(const std::string& toastKey, const std::string& msgKey) override;

private:
    Engine::Ref<LocalizedText> _toastMsg;
};

} // namespace Morvane::Template
