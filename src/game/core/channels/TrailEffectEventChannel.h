#pragma once

#include "engine/base/Ref.h"
#include "engine/scene/Node.h"
#include "game/core/events/ChannelEvent.h"
#include "game/core/events/EventChannel_Base.h"
#include "game/core/patterns/Callback.h"

#include <cstdint>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <map>
#include <set>
#include <vector>

namespace Morvane::Template {

/// Trails flying between the spell board, the summon buttons and the map, and the deferral that lets the board show a
/// summoned or merged spell only when its trail lands: the acting controller calls `BeginSuppression`, then on
/// success `EndSuppressionAndDefer(result)` and the trail request (on failure `CancelSuppression`); the trail
/// manager calls `NotifyTrailArrived(result)` when it lands. The board holds a spell's changes while `ShouldDefer`.
class TrailEffectEventChannel final : public EventChannel_Base {
public:
    ChannelEvent<glm::vec3, int32_t> OnSpellSummonTrailRequested;
    ChannelEvent<int32_t, int32_t> OnSpellMergeTrailRequested;
    ChannelEvent<std::vector<int32_t>, glm::vec3, Callback<void()>> OnHeroSummonTrailRequested;
    ChannelEvent<int32_t> OnTrailArrived;
    ChannelEvent<int32_t> OnShieldTriggered;
    ChannelEvent<glm::vec2, glm::vec2, Callback<void()>> OnShieldTrailRequested;
    ChannelEvent<glm::vec3, glm::vec3> OnPentagramEnterTrailRequested;
    ChannelEvent<> OnDeferralChanged;

    void RequestSpellSummonTrail(const glm::vec3& buttonScreenPos, int32_t resultSpellIndex) const
    {
        OnSpellSummonTrailRequested.Raise(buttonScreenPos, resultSpellIndex);
    }
    void RequestSpellMergeTrail(int32_t sourceSpellIndex, int32_t resultSpellIndex) const
    {
        OnSpellMergeTrailRequested.Raise(sourceSpellIndex, resultSpellIndex);
    }
    void RequestHeroSummonTrail(const std::vector<int32_t>& materialSpellIndices, const glm::vec3& heroWorldPosition,
        const Callback<void()>& onFirstArrived) const
    {
        OnHeroSummonTrailRequested.Raise(materialSpellIndices, heroWorldPosition, onFirstArrived);
    }
    void NotifyShieldTriggered(int32_t sourceSpellIndex) const { OnShieldTriggered.Raise(sourceSpellIndex); }
    void RequestShieldTrail(
        const glm::vec2& startScreen, const glm::vec2& endScreen, const Callback<void()>& onArrived) const
    {
        OnShieldTrailRequested.Raise(startScreen, endScreen, onArrived);
    }
    void RequestPentagramEnterTrail(const glm::vec3& startWorldPos, const glm::vec3& endWorldPos) const
    {
        OnPentagramEnterTrailRequested.Raise(startWorldPos, endWorldPos);
    }

    /// Forgets every slot and deferral; a battle scene calls it when it is made.
    void ResetState();
    /// The board slot that shows a spell, replacing an earlier one.
    void RegisterSlot(int32_t spellIndex, const Engine::Ref<Engine::Node>& slotTransform);
    void UnregisterSlot(int32_t spellIndex);
    /// The slot's position on the screen; false, with (0, 0), when no live slot shows the spell.
    bool TryGetSlotScreenPosition(int32_t spellIndex, glm::vec2& screenPos) const;

    void BeginSuppression() noexcept { _suppressVisuals = true; }
    void EndSuppressionAndDefer(int32_t spellIndex);
    void CancelSuppression();
    bool ShouldDefer(int32_t spellIndex) const;
    /// The spell's trail landed: it is no longer pending (however many were in flight), then `OnTrailArrived`.
    void NotifyTrailArrived(int32_t spellIndex);

private:
    std::map<int32_t, Engine::Ref<Engine::Node>> _slotMap;
    bool _suppressVisuals = false;
    std::set<int32_t> _pendingSpellIndices;
};

} // namespace Morvane::Template
