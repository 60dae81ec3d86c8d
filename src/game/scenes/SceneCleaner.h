#pragma once

#include "engine/scene/Component.h"

namespace Morvane::Template {

/// Clears what one scene leaves behind for the next: open popups, toasts, pooled objects and the projectiles' record
/// of the debuffs they sent.
class SceneCleaner final : public Engine::Component {
public:
    /// Closes all popups, then all toasts, then empties the object pool and forgets the debuffs sent; each part that
    /// is not there is skipped.
    void Clean();
};

} // namespace Morvane::Template
