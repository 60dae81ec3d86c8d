#pragma once

#include "engine/base/Event.h"
#include "game/ui/toolkit/world/IFollowingUI.h"

#include <string>

namespace Morvane::Template {

/// The unlock button of a locked map cell, with its price and chance.
class IFollowingCellUnlock : public virtual IFollowingUI {
public:
    virtual Engine::Event<>& OnUnlockClicked() = 0;
    virtual void SetPriceText(const std::string& text, bool isAffordable) = 0;
    virtual void SetChanceText(const std::string& text) = 0;

protected:
    ~IFollowingCellUnlock() = default;
};

} // namespace Morvane::Template
