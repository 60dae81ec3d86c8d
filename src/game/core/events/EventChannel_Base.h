#pragma once

#include "engine/scene/DataAsset.h"

namespace Morvane::Template {

/// The base of every event channel: a shared asset that declares events and raises them. One instance of each
/// channel class serves every scene.
class EventChannel_Base : public Engine::DataAsset {
protected:
    EventChannel_Base() = default;
};

} // namespace Morvane::Template
