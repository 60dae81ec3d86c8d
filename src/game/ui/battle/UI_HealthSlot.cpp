/*
 * Keeps the lit and shield flags of a heart in step with its images and effects. SetOn and
 * SetShield put a state in place without playing anything, while TurnOff and BreakShield change it
 * with the effect and the camera shake.
 */
#include "game/ui/battle/UI_HealthSlot.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"
#include "game/core/channels/VibeEventChannel.h"
#include "game/core/events/EventHub.h"
#include "game/core/patterns/SceneServiceLocator.h"

namespace Morvane::Template {

REGISTER_COMPONENT(UI_HealthSlot);

namespace {

void Show(const Engine::Ref<Engine::Node>& node, bool shown)
{
    if (node)
        node->SetActive(shown);
}

void Restart(const Engine::Ref<Engine::Node>& effect)
{
    if (!effect)
        return;
    // The off-on pair gives an effect still active from an earlier loss a new activation, which
    // SetActive(true) alone would not.
    effect->SetActive(false);
    effect->SetActive(true);
}

} // namespace

void UI_HealthSlot::SetOn(bool on)
{
    _isOn = on;
    Show(_onImage, on);
    Show(_offImage, !on);
    // An unlit heart keeps no shield. A heart lit again hides the effect left over from its loss.
    if (!on)
        SetShield(false);
    else
        Show(_lossEffect, false);
}

void UI_HealthSlot::SetShield(bool on)
{
    _hasShield = on;
    Show(_shieldImage, on);
    if (on)
        Show(_shieldBreakEffect, false);
}

void UI_HealthSlot::TurnOff()
{
    _isOn = false;
    Show(_onImage, false);
    Show(_offImage, true);
    SetShield(false);
    PlayLossEffect();
    TriggerVibe();
    TriggerHaptic();
}

void UI_HealthSlot::BreakShield()
{
    _hasShield = false;
    Show(_shieldImage, false);
    PlayShieldBreakEffect();
    TriggerVibe();
}

void UI_HealthSlot::PlayLossEffect()
{
    Restart(_lossEffect);
}

void UI_HealthSlot::PlayShieldBreakEffect()
{
    Restart(_shieldBreakEffect);
}

void UI_HealthSlot::TriggerVibe()
{
    if (!_enableVibe)
        return;
    // Looked up on first use and kept; a lookup that finds nothing leaves the reference empty, so
    // the next shake tries again.
    if (!_vibeEventChannel)
        _vibeEventChannel = EventHub::Instance()->GetEvent<VibeEventChannel>();
    if (_vibeEventChannel)
        _vibeEventChannel->ImpactShake();
}

void UI_HealthSlot::TriggerHaptic()
{
    if (!_enableHaptic)
        return;
    if (!_hapticService)
        if (SceneServiceLocator* locator = SceneServiceLocator::Instance())
            _hapticService = locator->Get<IHapticService>();
    if (_hapticService)
        _hapticService->Play(_lossHapticStrength);
}

} // namespace Morvane::Template
