#pragma once

#include "engine/base/Ref.h"
#include "game/core/patterns/Callback.h"
#include "game/ui/toolkit/popup/PopupBase.h"

#include <string>

namespace Morvane::Template {

class CustomButton;

/// `Popup_VersionUpdate`: sends the player to the store. A forced update has no way past it; an optional one has
/// a later button that runs the opener's action.
class UI_VersionUpdatePopupController final : public PopupBase {
    FIELDS(UI_VersionUpdatePopupController, _storeButton, _laterButton, _iosStoreUrl, _androidStoreUrl)

public:
    void Configure(bool isForced, Callback<void()> onLater);
    void HandleStore() { OpenStore(_androidStoreUrl); }
    void HandleLater();
    void OpenStore(const std::string& url);
    void Setup() override { }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Engine::Ref<CustomButton> _storeButton;
    Engine::Ref<CustomButton> _laterButton;
    std::string _iosStoreUrl;
    std::string _androidStoreUrl;
    Callback<void()> _onLater;
};

} // namespace Morvane::Template
