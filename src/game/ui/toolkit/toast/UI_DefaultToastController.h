#pragma once

#include "engine/base/Ref.h"
#include "game/core/localize/LocalizedText.h"
#include "game/ui/toolkit/toast/ToastBase.h"

#include <string>

namespace Morvane::Template {

/// A message toast: the request's key is the key of its text; `SetMsg` shows a finished text instead.
class UI_DefaultToastController final : public ToastBase {
public:
    FIELDS(UI_DefaultToastController, _toastMsg)

    void Initialize(const std::string& toastKey, const std::string& msgKey) override;
    /// Shows `msg` as it stands, without looking it up.
    void SetMsg(const std::string& msg);
    void UpdateLocalText(const std::string& msgKey);

private:
    void FitToText();

    Engine::Ref<LocalizedText> _toastMsg;
};

} // namespace Morvane::Template
