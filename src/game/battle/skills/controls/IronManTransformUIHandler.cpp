/*
 * Drives a cost button whose look is set by three separate calls. Refresh writes the cost and a
 * first guess at pressability from affordability alone; RefreshInteractable and RefreshLocked then
 * let the caller add its own conditions. Calls made before the button is bound are lost, while the
 * icon is set on each bind.
 */
#include "game/battle/skills/controls/IronManTransformUIHandler.h"

#include "engine/scene/Node.h"
#include "game/core/channels/WorldUIEventChannel.h"
#include "game/ui/toolkit/world/IFollowingTransform.h"

namespace Morvane::Template {

namespace {
constexpr const char* DoneText = "완료";
}

IronManTransformUIHandler::IronManTransformUIHandler(
    Engine::Ref<WorldUIEventChannel> worldUIEventChannel, std::shared_ptr<const Engine::SpriteFrame> magicStoneSprite)
    : WorldButtonUIHandler(std::move(worldUIEventChannel))
    , _magicStoneSprite(std::move(magicStoneSprite))
{
}

void IronManTransformUIHandler::OnBound(IFollowingTransform& ui)
{
    ui.SetCurrencyIcon(_magicStoneSprite);
}

void IronManTransformUIHandler::Refresh(int cost, bool canAfford, bool isTransformed)
{
    auto* button = _ui.TryGet();
    if (!button)
        return;
    // Once transformed, cost and canAfford are ignored and the button stays off.
    if (isTransformed) {
        button->SetCostText(DoneText, true);
        button->SetButtonInteractable(false);
        return;
    }
    button->SetCostText(std::to_string(cost), canAfford);
    button->SetButtonInteractable(canAfford);
}

// Overwrites the pressability that Refresh set, so it has to come after Refresh to have a lasting
// effect.
void IronManTransformUIHandler::RefreshInteractable(bool isEnabled)
{
    if (auto* button = _ui.TryGet())
        button->SetButtonInteractable(isEnabled);
}

void IronManTransformUIHandler::RefreshLocked(bool isLocked)
{
    if (auto* button = _ui.TryGet())
        button->SetLocked(isLocked);
}

} // namespace Morvane::Template
