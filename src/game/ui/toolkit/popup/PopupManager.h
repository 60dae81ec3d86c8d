#pragma once

#include "engine/base/Ref.h"
#include "engine/base/Task.h"
#include "engine/scene/Component.h"
#include "game/core/patterns/Callback.h"
#include "game/ui/toolkit/EPopupType.h"

#include <functional>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace Engine::UI {
class InputBlocker;
}

namespace Morvane::Template {

class IPoolService;
class IPrefabService;
class PopupBase;
class PopupEventChannel;
class ServiceEventChannel;

/// Serves the popup requests of `PopupEventChannel`: loads the template named after the type, takes a copy from the
/// pool under its own node, sets it up, shows it on top and hands it to the requester; keeps the open popups in a
/// stack (one per type) and closes one by type, the most recent, or all. Only one enabled manager should listen at
/// a time. Its node should fill a screen canvas: the popups are its children. A popup closed by a tap leaves its
/// `tapShield` over the spot for `tapShieldSeconds`, so that the second tap of a double tap on its button does not
/// fall through to what the popup covered there. Main thread only.
class PopupManager final : public Engine::Component {
public:
    FIELDS(PopupManager, _tapShield, _tapShieldSeconds, _tapShieldSize)

    /// The catalogue label and folder of popup templates, keyed by the type's member name ("Popup_CommonAlert").
    static constexpr std::string_view Label = "Popup";
    static constexpr std::string_view Folder = "templates/popups";

    /// Takes the template and pool services; each stays empty while it is not registered.
    void Initialize();
    /// Takes the services again when one is missing; whether both are there.
    bool TryEnsureServices();

    /// The member name of the type, or its number for a value without one.
    const std::string& GetPopupKey(EPopupType type);
    /// For a loading: takes a copy of the type's template from the pool under this manager, lays it out, sets it up
    /// with each of `setups` in turn and has the text engine lay each of its labels out in its box
    /// (`Engine::UI::Label::Warm`), and gives it back before any frame draws it. The popup's first open then takes
    /// that copy, built, its sprites in the atlas, its fonts loaded and its texts stroked.
    Engine::Task<> WarmTextsAsync(EPopupType type, std::vector<std::function<void(PopupBase&)>> setups);
    /// The open popups, oldest first.
    const std::vector<Engine::Ref<PopupBase>>& PopupStack() const { return _popupStack; }

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void Subscribe(bool subscribe);
    void HandlePopupOpen(const EPopupType& type, const Callback<void(Engine::Ref<PopupBase>)>& onComplete);
    Engine::Task<> HandlePopupOpenAsync(EPopupType type, Callback<void(Engine::Ref<PopupBase>)> onComplete);
    /// A popup whose template cannot be read or used opens nothing: a toast says the game's content is damaged.
    void TellContentDamaged() const;
    void HandlePopupClose(const EPopupType& type);
    void HandleRecentPopupClose();
    void HandleAllPopupClose();
    void ClosePopupInternal(const Engine::Ref<PopupBase>& popup, bool notify);
    void HidePopup(const Engine::Ref<PopupBase>& popup);
    /// Raised where a tap of this frame closed a popup; popups opened after it stand above it.
    void RaiseTapShield();
    Engine::Task<> LowerTapShieldAsync(int raised);
    /// Forgets stack entries whose popup was destroyed (a scene change took it).
    void DropDeadPopups();
    bool GetHasActivePopup();
    bool GetIsPopupActive(EPopupType type);

    Engine::Ref<PopupEventChannel> _popupEventChannel;
    Engine::Ref<ServiceEventChannel> _serviceEventChannel;
    std::vector<Engine::Ref<PopupBase>> _popupStack;
    std::set<EPopupType> _openingTypes;
    std::vector<Engine::Ref<PopupBase>> _closeBuffer;
    std::map<EPopupType, std::string> _popupKeyCache;
    Engine::Ref<IPrefabService> _prefabService;
    Engine::Ref<IPoolService> _poolService;
    Callback<bool()> _hasActivePopupProvider;
    Callback<bool(EPopupType)> _isPopupActiveProvider;
    Engine::Ref<Engine::UI::InputBlocker> _tapShield;
    float _tapShieldSeconds = 0.3f; // seconds, unscaled: longer than the gap between a double tap's two taps
    float _tapShieldSize = 160; // canvas units square, about where a double tap's second tap lands
    int _tapShieldRaises = 0;
};

} // namespace Morvane::Template
