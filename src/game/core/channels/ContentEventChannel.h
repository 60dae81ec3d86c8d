/*
 * Relays lobby content signals: overall readiness, controllers coming and going under a content
 * index, and the reveal of one content. The channel keeps no list of controllers, so a subscriber
 * that needs one must build it from the register and unregister events.
 */
#pragma once

#include "engine/base/Ref.h"
#include "game/core/events/ChannelEvent.h"
#include "game/core/events/EventChannel_Base.h"

#include <cstdint>

namespace Morvane::Template {

class ContentController;

/// Lobby contents: readiness, their gated buttons and reveals.
class ContentEventChannel final : public EventChannel_Base {
public:
    ChannelEvent<> OnReady;
    ChannelEvent<> OnNotReady;
    ChannelEvent<int32_t, Engine::Ref<ContentController>> OnControllerRegister;
    // Passes the controller along with the index, so a listener can tell which of two controllers
    // under one index is leaving.
    ChannelEvent<int32_t, Engine::Ref<ContentController>> OnControllerUnregister;
    ChannelEvent<int32_t> OnContentReveal;

    void Ready() const { OnReady.Raise(); }
    void NotReady() const { OnNotReady.Raise(); }
    void RegisterController(int32_t contentIndex, const Engine::Ref<ContentController>& controller) const
    {
        OnControllerRegister.Raise(contentIndex, controller);
    }
    void UnregisterController(int32_t contentIndex, const Engine::Ref<ContentController>& controller) const
    {
        OnControllerUnregister.Raise(contentIndex, controller);
    }
    void RevealContent(int32_t contentIndex) const { OnContentReveal.Raise(contentIndex); }
};

} // namespace Morvane::Template
