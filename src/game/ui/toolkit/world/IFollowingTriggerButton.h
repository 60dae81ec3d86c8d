#pragma once

#include "engine/base/Event.h"

namespace Morvane::Template {

/// A plain trigger button that follows a unit in the world.
class IFollowingTriggerButton {
public:
    virtual void SetInteractable(bool interactable) = 0;
    /// The part shown only while the unit is selected.
    virtual void SetFocusAreaVisible(bool visible) = 0;
    virtual Engine::Event<>& OnTriggerClicked() = 0;

protected:
    ~IFollowingTriggerButton() = default;
};

} // namespace Morvane::Template
