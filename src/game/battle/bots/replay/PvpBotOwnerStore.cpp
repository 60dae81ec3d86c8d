/*
 * Turns the document ids in the simulation's globals into owners and commands, one entry per lane.
 * `Ensure` makes the entry and either resolves it from `PvpBotReplaySession` or leaves it pending
 * and asks the fetcher, whose answer arrives in `HandleFetched`. A pending lane leaves that state
 * through `Settle`, called by the answer or by the timeout in `WaitSettledAsync`, whichever comes
 * first. The getters read through `EntryOf`, so a lane that was never ensured gives neutral
 * values.
 */
#include "game/battle/bots/replay/PvpBotOwnerStore.h"

#include "engine/base/Waits.h"
#include "game/battle/bots/replay/PvpBotReplaySession.h"
#include "lockstep/Frame.h"
#include "simulation/state/MatchGlobals.h"

#include <algorithm>

namespace Morvane::Template {

PvpBotOwnerStore::PvpBotOwnerStore(Engine::Owned<PvpBotOwnerFetcher> fetcher)
    : _fetcher(std::move(fetcher))
{
    if (_fetcher)
        _fetcher->OnFetched.Subscribe(this, &PvpBotOwnerStore::HandleFetched);
}

PvpBotOwnerStore::~PvpBotOwnerStore()
{
    Dispose();
}

EPvpBotOwnerState PvpBotOwnerStore::Ensure(const Lockstep::Frame& frame, int slot)
{
    if (slot < 0 || slot >= SLOT_COUNT)
        return EPvpBotOwnerState::None;
    if (_entries[size_t(slot)])
        return _entries[size_t(slot)]->State;
    // The id is read only on this first call. A lane first seen with an empty id keeps `None` even
    // if a later frame names a recording.
    _entries[size_t(slot)] = Entry {};
    Entry& entry = *_entries[size_t(slot)];
    entry.DocumentId = Globals(frame).PvpBotOwners[size_t(slot)].DocumentId.View();
    if (entry.DocumentId.empty())
        return entry.State = EPvpBotOwnerState::None;
    // A lane this client gave a recording to needs no fetch: its commands stay with the replay session.
    if (auto owner = PvpBotReplaySession::TryGetAssignedOwner(slot, entry.DocumentId)) {
        entry.Owner = std::move(owner);
        return entry.State = EPvpBotOwnerState::Resolved;
    }
    // Without a fetcher nothing answers, and the lane stays pending until a `WaitSettledAsync`
    // call times out.
    entry.State = EPvpBotOwnerState::Pending;
    if (_fetcher)
        _fetcher->Request(entry.DocumentId);
    return entry.State;
}

const PvpBotOwnerStore::Entry* PvpBotOwnerStore::EntryOf(int slot) const
{
    if (slot < 0 || slot >= SLOT_COUNT || !_entries[size_t(slot)])
        return nullptr;
    return &*_entries[size_t(slot)];
}

EPvpBotOwnerState PvpBotOwnerStore::GetState(int slot) const
{
    const Entry* entry = EntryOf(slot);
    return entry ? entry->State : EPvpBotOwnerState::None;
}

std::shared_ptr<const BotReplayOwnerData> PvpBotOwnerStore::GetOwner(int slot) const
{
    const Entry* entry = EntryOf(slot);
    return entry ? entry->Owner : nullptr;
}

SharedBotScriptCommands PvpBotOwnerStore::TryGetCommands(int slot) const
{
    const Entry* entry = EntryOf(slot);
    return entry && entry->Commands && !entry->Commands->empty() ? entry->Commands : nullptr;
}

Engine::Task<> PvpBotOwnerStore::WaitSettledAsync(int slot, double timeoutSeconds, Engine::CancellationToken token)
{
    // With 0.25 s the limit is 250: the checks see 0, 100, 200 and 300, so the lane fails after
    // three delays. A limit of zero or less fails a pending lane at once.
    const int limit = static_cast<int>(timeoutSeconds * 1000.0);
    // Nominal steps: a slow frame does not shorten the wait.
    for (int waited = 0; GetState(slot) == EPvpBotOwnerState::Pending; waited += WAIT_POLL_INTERVAL_MS) {
        if (waited >= limit) {
            Settle(slot, EPvpBotOwnerState::Failed, nullptr, "timeout");
            co_return;
        }
        co_await Engine::DelayRealtime(WAIT_POLL_INTERVAL_MS / 1000.0, token);
    }
}

void PvpBotOwnerStore::HandleFetched(
    const std::vector<std::string>& ids, const std::optional<PvpBotScriptLookups>& scripts)
{
    for (int slot = 0; slot < SLOT_COUNT; ++slot) {
        std::optional<Entry>& entry = _entries[size_t(slot)];
        // An answer that comes after the timeout finds the lane failed and is ignored. Lanes
        // sharing one id are all settled by the same answer.
        if (!entry || entry->State != EPvpBotOwnerState::Pending
            || std::find(ids.begin(), ids.end(), entry->DocumentId) == ids.end())
            continue;
        const PvpBotScriptLookup* lookup = nullptr;
        if (scripts)
            if (const auto found = scripts->find(entry->DocumentId); found != scripts->end())
                lookup = &found->second;
        // Set before `Settle`, whose event lets listeners read the commands. They are kept even
        // when the owner is missing, so a failed lane can still have commands.
        entry->Commands = lookup ? lookup->Commands() : nullptr;
        if (lookup && lookup->Owner())
            Settle(slot, EPvpBotOwnerState::Resolved, lookup->Owner(), "fetched");
        else
            Settle(slot, EPvpBotOwnerState::Failed, nullptr, scripts ? "missing" : "fetch failed");
    }
}

void PvpBotOwnerStore::Settle(
    int slot, EPvpBotOwnerState state, std::shared_ptr<const BotReplayOwnerData> owner, std::string_view)
{
    // The lane must already have an entry. Both fields are written before the event, so listeners
    // see the final state.
    Entry& entry = *_entries[size_t(slot)];
    entry.Owner = std::move(owner);
    entry.State = state;
    OnStateChanged.Raise(slot);
}

void PvpBotOwnerStore::Dispose()
{
    // The entries stay, so the getters still answer after this, but a lane left pending gets no
    // more answers.
    if (_fetcher) {
        _fetcher->OnFetched.Unsubscribe(this, &PvpBotOwnerStore::HandleFetched);
        _fetcher->Dispose();
    }
    OnStateChanged.Clear();
}

} // namespace Morvane::Template
