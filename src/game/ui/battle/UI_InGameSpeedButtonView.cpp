/*
 * Draws the speed button's two looks: the speed as icon and number, or a countdown in place of the
 * number. The controller decides when to switch between them and feeds in the remaining time.
 */
#include "game/ui/battle/UI_InGameSpeedButtonView.h"

#include "engine/base/NumberFormat.h"
#include "engine/base/Rounding.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Label.h"
#include "engine/ui/Selectable.h"

#include <limits>

namespace Morvane::Template {

REGISTER_COMPONENT(UI_InGameSpeedButtonView);

void UI_InGameSpeedButtonView::SetSpeedDisplay(float speed)
{
    const bool fast = speed > 1;
    if (_speedIcon)
        _speedIcon->SetSprite(fast ? _fastSpeedIcon : _normalSpeedIcon);
    // A speed of 1.7 is written as "2.0", while 1 is written as "1.0".
    if (_speedText)
        _speedText->SetText(Engine::Format("{0:F1}", fast ? FastDisplaySpeed : speed));
}

void UI_InGameSpeedButtonView::SetCooldownActive(bool active)
{
    // No countdown reaches this value, so the first UpdateCooldown after a switch always writes
    // its text, even if it starts at the same tenth where the last one stopped.
    _lastCooldownTenth = std::numeric_limits<int32_t>::min();
    if (_cooldownOverlay)
        _cooldownOverlay->SetActive(active);
    if (_speedText)
        _speedText->GetNode().SetActive(!active);
}

void UI_InGameSpeedButtonView::UpdateCooldown(float remainRatio, float remainSeconds)
{
    if (_cooldownFillImage)
        _cooldownFillImage->SetFillAmount(remainRatio);
    const float tenths = remainSeconds * 10.0f;
    const int32_t tenth = Engine::RoundHalfEvenToInt(tenths);
    // Skips needless text changes between frames: 2.98 and 2.96 seconds both round to tenth 30,
    // and the text is written again only once the tenth becomes 29.
    if (tenth == _lastCooldownTenth)
        return;
    _lastCooldownTenth = tenth;
    if (_cooldownText)
        _cooldownText->SetText(Engine::Format("{0:F1}", remainSeconds));
}

} // namespace Morvane::Template
