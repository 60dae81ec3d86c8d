#pragma once

#include "engine/base/Event.h"
#include "engine/base/Ref.h"

#include <vector>

namespace Morvane::Template {

class IdleCardEffectAggregate;

/// The idle run's cards: every few cleared waves an offer of a few cards, one of which the player takes for the
/// rest of the season. Offers, picks and rerolls live in the idle season model, so a pending offer survives leaving
/// the mode; each change of them is saved to the backend at once.
class IIdleCardService {
public:
    virtual Engine::Event<>& OnPendingChanged() = 0;
    /// The card index just taken.
    virtual Engine::Event<int>& OnCardApplied() = 0;
    virtual bool HasPending() const = 0;
    virtual const std::vector<int>& GetPendingCandidates() const = 0;
    /// Told the highest wave cleared; draws an offer when one is due and none is pending.
    virtual void EvaluatePending(int reachedClearWave) = 0;
    /// Takes one of the pending cards; any other index only logs a warning.
    virtual void SelectCard(int cardIndex) = 0;
    /// The effects of the cards taken this season, rebuilt when the season changed.
    virtual Engine::Ref<IdleCardEffectAggregate> Aggregate() = 0;
    virtual int GetMaxRerollCount() = 0;
    virtual int GetRemainingRerollCount() = 0;
    /// Draws the pending offer anew; false when none is pending, no reroll is left or nothing could be drawn.
    virtual bool TryRerollPending() = 0;

protected:
    ~IIdleCardService() = default;
};

} // namespace Morvane::Template
