#pragma once

#include "game/core/patterns/ServiceLocatorBase.h"

namespace Morvane::Template {

/// The services that live as long as the base scene. The composition root fills it at start-up and empties it with
/// `Clear` when it is destroyed; the instance itself lives for the whole process.
class GlobalServiceLocator final : public ServiceLocatorBase {
public:
    /// Made at the first call, never replaced.
    static GlobalServiceLocator& Instance();

private:
    GlobalServiceLocator() = default;
};

} // namespace Morvane::Template
