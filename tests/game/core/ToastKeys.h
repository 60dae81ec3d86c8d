#pragma once

#include "engine/base/Object.h"
#include "game/core/channels/ToastEventChannel.h"

#include <string>
#include <vector>

namespace Morvane::Template::Testing {

/// The keys of the toasts asked of the toast channel, in order (subscribe `Opened` to its `OnToastOpen`).
class ToastKeys final : public Engine::Object {
public:
    void Opened(const EToastType&, const std::string& key, const Callback<void(Engine::Ref<ToastBase>)>&)
    {
        keys.push_back(key);
    }
    std::vector<std::string> keys;
};

} // namespace Morvane::Template::Testing
