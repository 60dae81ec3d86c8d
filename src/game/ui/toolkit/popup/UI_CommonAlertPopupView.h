#pragma once

#include "engine/base/Event.h"
#include "engine/base/Ref.h"
#include "engine/scene/Component.h"
#include "game/core/localize/LocalizedText.h"
#include "game/ui/toolkit/button/CustomButton.h"

#include <string>
#include <vector>

namespace Morvane::Template {

/// The common alert's face: a description and a confirm button whose click it passes on as `OnConfirmClick`.
class UI_CommonAlertPopupView : public Engine::Component {
public:
    FIELDS(UI_CommonAlertPopupView, _descText, _confirmButton)

    Engine::Event<> OnConfirmClick;

    void SetDescKey(const std::string& descLocalKey);

protected:
    void OnEnable() override;
    void OnDisable() override;

    Engine::Ref<LocalizedText> _descText;

private:
    void HandleConfirmClick();

    Engine::Ref<CustomButton> _confirmButton;
};

/// The second common alert's face: the description takes text parameters.
class UI_CommonAlert02PopupView final : public UI_CommonAlertPopupView {
public:
    FIELDS(UI_CommonAlert02PopupView)

    /// Sets the key and, when `parameters` is not empty, the text's "{0}", "{1}" ...; otherwise the parameters stay.
    void SetDesc(const std::string& descLocalKey, const std::vector<std::string>& parameters);
};

} // namespace Morvane::Template
