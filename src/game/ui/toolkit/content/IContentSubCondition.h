#pragma once

#include "engine/base/Event.h"

#include <string>

namespace Morvane::Template {

/// An extra condition a content button may carry beside its unlock (an event that is running, rewards left to claim).
class IContentSubCondition {
public:
    virtual Engine::Event<>& OnConditionChanged() = 0;
    virtual bool IsSatisfied() const = 0;

protected:
    ~IContentSubCondition() = default;
};

/// A seasonal icon a content button may show instead of its table icon.
class IContentIconKeyProvider {
public:
    virtual Engine::Event<>& OnIconKeyChanged() = 0;
    /// Empty when there is no seasonal icon.
    virtual std::string IconKey() const = 0;
    /// Whether the unlock popup shows this icon too (else the table's).
    virtual bool AppliesToUnlockPopup() const = 0;

protected:
    ~IContentIconKeyProvider() = default;
};

} // namespace Morvane::Template
