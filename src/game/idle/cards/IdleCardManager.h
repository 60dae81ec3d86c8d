#pragma once

#include "engine/base/Ref.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/Component.h"

#include <cstdint>

namespace Morvane::Template {

class IIdleCardService;
class PopupBase;
class PopupEventChannel;
class UserDataManager;
class WaveEventChannel;

/// Opens the card select popup of the idle battle whenever a card offer is pending: at start (an offer may be left
/// from an earlier visit), after each cleared wave, and again when the popup closes with an offer still pending.
class IdleCardManager final : public Engine::Component {
public:
    FIELDS(IdleCardManager)

    void HandleIdleWaveCleared(const int32_t& wave, const bool& isFinal);
    void HandlePendingChanged();
    void HandlePopupOpened(Engine::Ref<PopupBase> popup);
    void HandlePopupClosed();

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnStart() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void RegisterEvent();
    void UnRegisterEvent();
    void TryOpen();

    Engine::Ref<IIdleCardService> _cardService;
    Engine::Ref<UserDataManager> _userDataManager;
    Engine::Ref<PopupEventChannel> _popupEventChannel;
    Engine::Ref<WaveEventChannel> _waveEventChannel;
    Engine::Ref<PopupBase> _openPopup;
    bool _isRegistered = false;
};

} // namespace Morvane::Template
