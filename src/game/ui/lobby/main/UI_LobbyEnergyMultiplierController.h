#pragma once

#include "engine/base/Ref.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/Component.h"

namespace Morvane::Template {

class IEnergyMultiplierService;
class PopupEventChannel;
class UI_LobbyEnergyMultiplierView;

/// Shows the energy multiplier service's state on the main page and forwards the player's taps; the rules live in
/// the service.
class UI_LobbyEnergyMultiplierController final : public Engine::Component {
    FIELDS(UI_LobbyEnergyMultiplierController, _view)

public:
    static constexpr const char* AD_PAGE = "EnergyMultiply";

    void Initialize();
    bool IsLocked() const;
    void UpdateView();
    void OpenProductPopup();
    bool TryOpenProductPopupIfLocked();

    void HandleDecreaseClick();
    void HandleIncreaseClick();
    void HandleAdClick();
    void HandleLockClick() { OpenProductPopup(); }
    void HandleAdWatchComplete();
    void HandleMultiplierChanged(const int& multiplier);

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    Engine::Ref<UI_LobbyEnergyMultiplierView> _view;
    Engine::Ref<PopupEventChannel> _popupEventChannel;
    Engine::Ref<IEnergyMultiplierService> _energyMultiplierService;
};

} // namespace Morvane::Template
