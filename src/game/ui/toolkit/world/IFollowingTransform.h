#pragma once

#include "engine/base/Event.h"

#include <memory>
#include <string>

namespace Engine {
struct SpriteFrame;
}

namespace Morvane::Template {

/// A button with a cost that follows a unit in the world, such as a transformation's.
class IFollowingTransform {
public:
    virtual void SetCostText(const std::string& text, bool canAfford) = 0;
    /// The currency icon, by sprite key.
    virtual void SetCurrencyIcon(std::shared_ptr<const Engine::SpriteFrame> sprite) = 0;
    virtual void SetButtonInteractable(bool interactable) = 0;
    /// The part shown only while the unit is selected.
    virtual void SetFocusAreaVisible(bool visible) = 0;
    virtual void SetLocked(bool locked) = 0;
    virtual Engine::Event<>& OnTransformClicked() = 0;

protected:
    ~IFollowingTransform() = default;
};

} // namespace Morvane::Template
