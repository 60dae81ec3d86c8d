#pragma once

#include "engine/base/CancellationSource.h"
#include "engine/base/Task.h"

namespace Morvane::Template {

/// True while no toast of the open scenes shows, waits in its manager's queue or is being readied. Main thread only.
bool AreToastsQuiet();

/// Until the scene change under way has ended and the notices that came with it (a match's rewards at once, a
/// level-up at the next frame) have shown and gone; at once when none is on show or on its way. The scene change
/// announces its transition before it has let go of the old scene, and the arrival's notices are asked for only after
/// that: what waits for a free screen must not take the moment between for one. Main thread only.
Engine::Task<> WaitForArrivalNotices(Engine::CancellationToken token);

} // namespace Morvane::Template
