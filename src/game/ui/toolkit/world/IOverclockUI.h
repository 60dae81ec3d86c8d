#pragma once

#include "engine/base/Event.h"
#include "game/ui/toolkit/world/IFollowingUI.h"

#include <string>

namespace Morvane::Template {

/// The overclock button over a unit, with its chance.
class IOverclockUI : public virtual IFollowingUI {
public:
    virtual void SetChanceText(const std::string& text) = 0;
    virtual void SetButtonInteractable(bool interactable) = 0;
    virtual void SetFocusAreaVisible(bool visible) = 0;
    virtual Engine::Event<>& OnOverclockClicked() = 0;

protected:
    ~IOverclockUI() = default;
};

} // namespace Morvane::Template
