#pragma once

#include "engine/scene/Component.h"

namespace Morvane::Template {

/// Clears what one scene leaves behind for the next: open popups, toasts and pooled objects.
class SceneCleaner final : public Engine::Component {
public:
    /// Closes all popups, then all toasts, then empties the object pool; each part that is not there is skipped.
    void Clean();
};

} // namespace Morvane::Template
