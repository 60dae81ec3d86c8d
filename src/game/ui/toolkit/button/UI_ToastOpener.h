#pragma once

#include "engine/base/Ref.h"
#include "engine/scene/Component.h"
#include "game/ui/toolkit/EToastType.h"

#include <string>

namespace Morvane::Template {

class CustomButton;
class ToastEventChannel;

/// Shows a toast of a kind with a key when the button on its node is clicked; the kind None shows nothing.
class UI_ToastOpener final : public Engine::Component {
public:
    FIELDS(UI_ToastOpener, _toastType, _toastKey)

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void HandleClick();

    EToastType _toastType = EToastType::None;
    std::string _toastKey;
    Engine::Ref<CustomButton> _button;
    Engine::Ref<ToastEventChannel> _toastEventChannel;
};

} // namespace Morvane::Template
