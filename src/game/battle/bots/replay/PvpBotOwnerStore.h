#pragma once

#include "engine/base/CancellationSource.h"
#include "engine/base/Event.h"
#include "engine/base/Object.h"
#include "engine/base/Task.h"
#include "engine/reflect/Reflect.h"
#include "game/battle/bots/replay/PvpBotOwnerFetcher.h"

#include <array>
#include <memory>
#include <optional>
#include <string>

namespace Lockstep {
class Frame;
}

namespace Morvane::Template {

/// How far a PvP bot lane's recorded owner is known.
enum class EPvpBotOwnerState : int32_t {
    None = 0, // the lane replays nobody
    Pending = 1,
    Resolved = 2,
    Failed = 3,
};
ENUM_NAMES(EPvpBotOwnerState, None, Pending, Resolved, Failed)

/// Every client's view of whom each PvP bot lane replays. The simulation names a lane's recording by document id;
/// the store fetches owner and commands for the ids this client did not choose itself, so every client shows the
/// same owner for a lane and any client can go on with its replay.
class PvpBotOwnerStore final : public Engine::Object {
public:
    static constexpr int SLOT_COUNT = 4;
    static constexpr int WAIT_POLL_INTERVAL_MS = 100;

    struct Entry {
        std::string DocumentId;
        EPvpBotOwnerState State = EPvpBotOwnerState::None;
        std::shared_ptr<const BotReplayOwnerData> Owner;
        SharedBotScriptCommands Commands;
    };

    /// A lane's entry settled (resolved or failed).
    Engine::Event<int32_t> OnStateChanged;

    explicit PvpBotOwnerStore(Engine::Owned<PvpBotOwnerFetcher> fetcher);
    ~PvpBotOwnerStore() override;

    /// Makes the lane's entry from the frame's document id on the first call; its state on every call. Raises no
    /// event.
    EPvpBotOwnerState Ensure(const Lockstep::Frame& frame, int slot);
    /// None for a lane never ensured.
    EPvpBotOwnerState GetState(int slot) const;
    std::shared_ptr<const BotReplayOwnerData> GetOwner(int slot) const;
    /// The lane's fetched commands when there are any.
    SharedBotScriptCommands TryGetCommands(int slot) const;
    /// Returns once the lane is no longer pending; past `timeoutSeconds` it is settled failed.
    Engine::Task<> WaitSettledAsync(int slot, double timeoutSeconds, Engine::CancellationToken token);
    void Dispose();

private:
    void HandleFetched(const std::vector<std::string>& ids, const std::optional<PvpBotScriptLookups>& scripts);
    void Settle(
        int slot, EPvpBotOwnerState state, std::shared_ptr<const BotReplayOwnerData> owner, std::string_view reason);
    const Entry* EntryOf(int slot) const;

    Engine::Owned<PvpBotOwnerFetcher> _fetcher;
    std::array<std::optional<Entry>, SLOT_COUNT> _entries;
};

} // namespace Morvane::Template
