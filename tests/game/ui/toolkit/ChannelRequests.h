#pragma once

#include "game/core/channels/PopupEventChannel.h"
#include "game/core/channels/ToastEventChannel.h"
#include "game/ui/toolkit/EPopupType.h"
#include "game/ui/toolkit/EToastType.h"

#include <string>
#include <utility>
#include <vector>

namespace Morvane::Template::Testing {

/// Records the popups and toasts that a screen asks its channels for. A test that records more derives from it.
class ChannelRequests : public Engine::Object {
public:
    void Popup(const EPopupType& type, const Callback<void(Engine::Ref<PopupBase>)>&) { popups.push_back(type); }
    void Toast(const EToastType& type, const std::string& key, const Callback<void(Engine::Ref<ToastBase>)>&)
    {
        toasts.emplace_back(type, key);
    }
    std::vector<EPopupType> popups;
    std::vector<std::pair<EToastType, std::string>> toasts;
};

} // namespace Morvane::Template::Testing
