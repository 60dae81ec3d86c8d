/*
 * Relays the start and the completion of an ad to subscribers, storing nothing itself.
 */
#pragma once

#include "engine/base/Ref.h"
#include "game/core/events/ChannelEvent.h"
#include "game/core/events/EventChannel_Base.h"

#include <cstdint>
#include <string>

namespace Morvane::Template {

/// Rewarded ads.
class AdsEventChannel final : public EventChannel_Base {
public:
    ChannelEvent<std::string> OnAdStart;
    // Carries no page, so a listener that needs it must remember the one from `OnAdStart`.
    ChannelEvent<> OnAdComplete;

    void AdStart(const std::string& page) const { OnAdStart.Raise(page); }
    void AdComplete() const { OnAdComplete.Raise(); }
};

} // namespace Morvane::Template
