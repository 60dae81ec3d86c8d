/*
 * Relays a new player limit line and the news that the map has loaded. The line is not stored, so
 * a late listener cannot read it here.
 */
#pragma once

#include "engine/base/Ref.h"
#include "game/core/events/ChannelEvent.h"
#include "game/core/events/EventChannel_Base.h"

#include <cstdint>

namespace Morvane::Template {

/// The battle map.
class MapEventChannel final : public EventChannel_Base {
public:
    ChannelEvent<float> OnAdjustPlayerLimitLine;
    ChannelEvent<> OnMapLoaded;

    void AdjustPlayerLimitLine(float limitLine) const { OnAdjustPlayerLimitLine.Raise(limitLine); }
    void MapLoaded() const { OnMapLoaded.Raise(); }
};

} // namespace Morvane::Template
