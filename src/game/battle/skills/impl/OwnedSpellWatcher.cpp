/*
 * Signals possible changes in a player's spell holdings and answers questions about them by
 * scanning the slots of the verified frame. The events serve only as triggers: their player index
 * is compared with the watched one, and listeners must query the totals afresh. SetPlayer changes
 * that filter without renewing the subscriptions, and the static queries work without Start.
 */
#include "game/battle/skills/impl/OwnedSpellWatcher.h"

#include "game/battle/rules/QuantumViewFrame.h"
#include "lockstep/Frame.h"
#include "simulation/events/SimulationEvents.h"
#include "simulation/state/SpellSlotComponent.h"

namespace Morvane::Template {

namespace {

// Works for event types that have a PlayerIndex; the watcher reference is tested at each event
// before use.
template <typename T> Lockstep::Subscription Watch(const Engine::Ref<OwnedSpellWatcher>& watcher)
{
    return QuantumViewFrame::Events().Subscribe<T>([watcher](const T& e) {
        if (watcher)
            watcher->Notify(e.PlayerIndex);
    });
}

} // namespace

void OwnedSpellWatcher::Start(int playerRefIndex)
{
    // Drops earlier subscriptions, so that starting twice does not raise OnChanged twice for one
    // event.
    Stop();
    _playerRefIndex = playerRefIndex;
    _subscriptions.reserve(5);
    const Engine::Ref<OwnedSpellWatcher> self(this);
    _subscriptions.push_back(Watch<EventSpellSummonedEvent>(self));
    _subscriptions.push_back(Watch<EventSpellMergedEvent>(self));
    _subscriptions.push_back(Watch<EventSpellConsumedEvent>(self));
    _subscriptions.push_back(Watch<EventHeroSummonedEvent>(self));
    _subscriptions.push_back(Watch<EventLockedSpellGrantedEvent>(self));
}

void OwnedSpellWatcher::Stop()
{
    _subscriptions.clear();
}

void OwnedSpellWatcher::Notify(int playerRefIndex)
{
    if (playerRefIndex == _playerRefIndex)
        OnChanged.Raise();
}

int OwnedSpellWatcher::GetTotalCount(int playerRefIndex)
{
    const Lockstep::Frame* frame = QuantumViewFrame::Verified();
    // Until a verified frame exists, the player counts as holding nothing.
    if (!frame)
        return 0;
    int total = 0;
    frame->ForEach<SpellSlotComponent>([&](Lockstep::EntityHandle, const SpellSlotComponent& slot) {
        if (slot.PlayerIndex == playerRefIndex)
            total += slot.Count + slot.LockedCount;
    });
    return total;
}

std::optional<int> OwnedSpellWatcher::TryGetMostOwnedSpell(int playerRefIndex)
{
    const Lockstep::Frame* frame = QuantumViewFrame::Verified();
    if (!frame)
        return std::nullopt;
    // Index 0 stands for no candidate yet, so the search relies on real spells having nonzero
    // indexes.
    int best = 0, bestCopies = 0, bestGrade = -1;
    frame->ForEach<SpellSlotComponent>([&](Lockstep::EntityHandle, const SpellSlotComponent& slot) {
        const int copies = slot.Count + slot.LockedCount;
        if (slot.PlayerIndex != playerRefIndex || copies <= 0)
            return;
        // Three copies of grade 1 beat two of grade 4; with three copies each, grade 4 wins. The
        // final tie on the lower index keeps the answer independent of the order in which slots
        // are visited.
        const bool better = copies != bestCopies ? copies > bestCopies
            : slot.Grade != bestGrade            ? slot.Grade > bestGrade
                                                 : slot.SpellIndex < best;
        if (best == 0 || better) {
            best = slot.SpellIndex;
            bestCopies = copies;
            bestGrade = slot.Grade;
        }
    });
    if (best == 0)
        return std::nullopt;
    return best;
}

} // namespace Morvane::Template
