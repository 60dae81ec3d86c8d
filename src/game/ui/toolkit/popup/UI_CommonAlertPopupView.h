#pragma once

#include "engine/base/Ref.h"
#include "game/core/localize/LocalizedText.h"
#include "game/ui/toolkit/popup/UI_ConfirmPopupViewBase.h"

#include <string>
#include <vector>

namespace Morvane::Template {

/// The common alert's face: a description and a confirm button.
class UI_CommonAlertPopupView : public UI_ConfirmPopupViewBase {
public:
    FIELDS(UI_CommonAlertPopupView, _descText)

    void SetDescKey(const std::string& descLocalKey);

protected:
    Engine::Ref<LocalizedText> _descText;
};

/// The second common alert's face: the description takes text parameters.
class UI_CommonAlert02PopupView final : public UI_CommonAlertPopupView {
public:
    FIELDS(UI_CommonAlert02PopupView)

    /// Sets the key and, when `parameters` is not empty, the text's "{0}", "{1}" ...; otherwise the parameters stay.
    void SetDesc(const std::string& descLocalKey, const std::vector<std::string>& parameters);
};

} // namespace Morvane::Template
