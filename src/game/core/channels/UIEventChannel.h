#pragma once

#include "engine/base/Ref.h"
#include "game/core/channels/PopupEventChannel.h"
#include "game/core/channels/ToastEventChannel.h"
#include "game/core/events/EventChannel_Base.h"

namespace Morvane::Template {

/// Holds the popup and toast channels together; it raises nothing.
class UIEventChannel final : public EventChannel_Base {
public:
    Engine::Ref<Morvane::Template::PopupEventChannel> PopupEventChannel;
    Engine::Ref<Morvane::Template::ToastEventChannel> ToastEventChannel;
};

} // namespace Morvane::Template
