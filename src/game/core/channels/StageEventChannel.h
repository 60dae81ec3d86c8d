/*
 * Announces the stage number when a stage starts; the number is not kept for listeners that
 * subscribe later.
 */
#pragma once

#include "engine/base/Ref.h"
#include "game/core/events/ChannelEvent.h"
#include "game/core/events/EventChannel_Base.h"

#include <cstdint>

namespace Morvane::Template {

/// The start of a stage.
class StageEventChannel final : public EventChannel_Base {
public:
    ChannelEvent<int32_t> OnStageStart;

    void StageStart(int32_t stage) const { OnStageStart.Raise(stage); }
};

} // namespace Morvane::Template
