/*
 * Tracks which board slot shows each spell and which spells must wait for their trail. Suppression
 * holds back every spell while a result is still unknown; ending it narrows the wait to that one
 * result.
 */
#include "game/core/channels/TrailEffectEventChannel.h"

namespace Morvane::Template {

// Raises no event, so listeners are not told that deferrals are gone.
void TrailEffectEventChannel::ResetState()
{
    _slotMap.clear();
    _pendingSpellIndices.clear();
    _suppressVisuals = false;
}

void TrailEffectEventChannel::RegisterSlot(int32_t spellIndex, const Engine::Ref<Engine::Node>& slotTransform)
{
    _slotMap.insert_or_assign(spellIndex, slotTransform);
}

void TrailEffectEventChannel::UnregisterSlot(int32_t spellIndex)
{
    _slotMap.erase(spellIndex);
}

bool TrailEffectEventChannel::TryGetSlotScreenPosition(int32_t spellIndex, glm::vec2& screenPos) const
{
    screenPos = glm::vec2(0.0f);
    const auto found = _slotMap.find(spellIndex);
    // An entry whose node reference is empty counts as no slot.
    if (found == _slotMap.end() || !found->second)
        return false;
    // The board is drawn over the screen without a camera, so its world position is already a screen point.
    const glm::vec3 world = found->second->Position();
    screenPos = glm::vec2(world.x, world.y);
    return true;
}

void TrailEffectEventChannel::EndSuppressionAndDefer(int32_t spellIndex)
{
    // State changes before the event, so a listener that calls `ShouldDefer` from it finds this
    // spell still held and other spells released unless pending themselves.
    _suppressVisuals = false;
    _pendingSpellIndices.insert(spellIndex);
    OnDeferralChanged.Raise();
}

void TrailEffectEventChannel::CancelSuppression()
{
    _suppressVisuals = false;
    OnDeferralChanged.Raise();
}

bool TrailEffectEventChannel::ShouldDefer(int32_t spellIndex) const
{
    return _suppressVisuals || _pendingSpellIndices.contains(spellIndex);
}

void TrailEffectEventChannel::NotifyTrailArrived(int32_t spellIndex)
{
    // Erased before the event, so a listener can show the spell at once, unless a new suppression
    // has begun.
    _pendingSpellIndices.erase(spellIndex);
    OnTrailArrived.Raise(spellIndex);
}

} // namespace Morvane::Template
