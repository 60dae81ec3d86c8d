#pragma once

#include "engine/base/Event.h"
#include "game/ui/toolkit/world/IFollowingUI.h"

#include <memory>
#include <string>

namespace Engine {
struct SpriteFrame;
}

namespace Morvane::Template {

/// An upgrade slot over a unit: level, cost and the upgrade button.
class IFollowingLensSlot : public virtual IFollowingUI {
public:
    virtual void SetLevel(int level) = 0;
    virtual void SetCostText(const std::string& text, bool isAffordable) = 0;
    virtual void SetButtonInteractable(bool interactable) = 0;
    /// The cost icon, by sprite key.
    virtual void SetCurrencyIcon(std::shared_ptr<const Engine::SpriteFrame> sprite) = 0;
    virtual void SetFocusAreaVisible(bool visible) = 0;
    virtual Engine::Event<>& OnUpgradeClicked() = 0;

protected:
    ~IFollowingLensSlot() = default;
};

} // namespace Morvane::Template
