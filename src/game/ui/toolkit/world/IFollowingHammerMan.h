/*
 * Lets callers fill and switch the enhancement panel without knowing its class: values go in
 * through the setters, and a press comes back through OnEnhanceClicked.
 */
#pragma once

#include "engine/base/Event.h"
#include "game/ui/toolkit/world/IFollowingUI.h"

#include <memory>
#include <string>

namespace Engine {
struct SpriteFrame;
}

namespace Morvane::Template {

/// The hammer skill's enhancement panel over its unit.
class IFollowingHammerMan : public virtual IFollowingUI {
public:
    virtual void SetLevel(int level) = 0;
    // The caller decides whether the cost is affordable and passes the answer along with the
    // finished text.
    virtual void SetCostText(const std::string& text, bool isAffordable) = 0;
    virtual void SetChanceText(const std::string& text) = 0;
    /// The currency icon, by sprite key.
    virtual void SetCurrencyIcon(std::shared_ptr<const Engine::SpriteFrame> sprite) = 0;
    virtual void SetDestroyedState(bool destroyed) = 0;
    virtual void SetButtonInteractable(bool interactable) = 0;
    virtual void SetFocusAreaVisible(bool visible) = 0;
    virtual void SetChargingState(bool charging) = 0;
    virtual Engine::Event<>& OnEnhanceClicked() = 0;

protected:
    ~IFollowingHammerMan() = default;
};

} // namespace Morvane::Template
