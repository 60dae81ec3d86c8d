#pragma once

#include "lockstep/EntityHandle.h"

namespace Morvane::Template {

/// Orders entity handles for maps and sets of views; the order never shows.
struct EntityHandleLess {
    bool operator()(Lockstep::EntityHandle a, Lockstep::EntityHandle b) const
    {
        return a.Index != b.Index ? a.Index < b.Index : a.Version < b.Version;
    }
};

} // namespace Morvane::Template
