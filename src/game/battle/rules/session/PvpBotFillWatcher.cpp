/*
 * Fills the PvP lanes that no human took with bots, once per watcher, and then sends the match's
 * hero bans. The work runs as one detached task: it waits for the own slot and for the room's
 * active players to join, and goes on only if this client is then the room's master. Lanes are
 * picked from the simulation frame and may get a recorded play. They are handed over by commands
 * sent one after another, each tried several times. Frames are read again after long waits, since
 * players can join meanwhile.
 */
#include "game/battle/rules/session/PvpBotFillWatcher.h"

#include "engine/base/Random.h"
#include "engine/base/Waits.h"
#include "engine/scene/ComponentRegistry.h"
#include "game/battle/bots/replay/PvpBotReplaySession.h"
#include "game/battle/rules/QuantumViewFrame.h"
#include "game/battle/rules/session/LocalPlayerSlotResolver.h"
#include "game/core/RLog.h"
#include "game/core/patterns/GlobalServiceLocator.h"
#include "game/matchmaking/PhotonMatchSession.h"
#include "game/matchmaking/PvpBanResolver.h"
#include "game/services/IRemoteConfigService.h"
#include "game/tables/ISpecDataService.h"
#include "game/tables/hero/SpecData_HeroDef.h"
#include "lockstep/Frame.h"
#include "lockstep/Runner.h"
#include "relay/RelayClient.h"
#include "simulation/commands/PvpApplyBanCommand.h"
#include "simulation/commands/PvpApplyBotOwnerCommand.h"
#include "simulation/commands/SwitchSlotControlCommand.h"
#include "simulation/rules/PlayerResourceMutation.h"
#include "simulation/state/RuntimeConfig.h"
#include "simulation/state/RuntimePlayer.h"

#include <algorithm>
#include <fmt/format.h>
#include <set>
#include <stdexcept>

namespace Morvane::Template {

REGISTER_COMPONENT(PvpBotFillWatcher);

namespace {

constexpr uint8_t ControlModeBot = 1;
// The waits below add up this nominal step, not measured time, so their limits are approximate.
constexpr double PollSeconds = 0.1;
/// Sets the fill's draw apart from others made from the match's seed.
constexpr uint64_t FillSeedBits = 0xF177'0000'0000ull;

// Null while there is neither frame, so callers check before reading.
const Lockstep::Frame* PredictedOrVerified()
{
    const Lockstep::Frame* frame = QuantumViewFrame::Predicted();
    return frame ? frame : QuantumViewFrame::Verified();
}

} // namespace

void PvpBotFillWatcher::Begin()
{
    if (_begun)
        return;
    _begun = true;
    FillAsync().Forget();
}

// Caps the recordings to fetch. With four slots, three empty lanes and two active players, it is
// min(3, 4 - 2) = 2, or REPLAY_LANE_LIMIT if that is lower. More players than slots gives 0.
int PvpBotFillWatcher::ReplayCount(int emptyLanes, int activeRoomPlayers)
{
    return std::max(0, std::min(emptyLanes, std::min(REPLAY_LANE_LIMIT, PVP_SLOT_COUNT - activeRoomPlayers)));
}

// A lane is empty when it has no player data and is not already under bot control. An `ownLane` of
// -1 matches no lane and so excludes none.
std::vector<int> PvpBotFillWatcher::CollectEmptyLanes(const Lockstep::Frame& frame, int ownLane)
{
    std::vector<int> lanes;
    for (int lane = 0; lane < PVP_SLOT_COUNT; ++lane)
        if (lane != ownLane && !frame.GetPlayerData<RuntimePlayer>(lane)
            && PlayerResourceMutation::ReadSlotControlMode(frame, lane) != ControlModeBot)
            lanes.push_back(lane);
    return lanes;
}

Engine::Task<> PvpBotFillWatcher::FillAsync()
{
    try {
        // Player numbers are one-based, so 0 or less means not resolved yet. Running out of time
        // does not stop the fill.
        for (double waited = 0;
            LocalPlayerSlotResolver::UserPlayerIndex().Value <= 0 && waited < SLOT_RESOLVE_TIMEOUT_SECONDS;
            waited += PollSeconds)
            co_await Engine::DelayUnscaled(PollSeconds, DestroyToken());
        // Ends early once everyone active in the room has joined; otherwise the lanes still empty
        // after the grace are filled.
        for (double waited = 0; waited < _fillGraceSeconds && !AllMatchedHumansJoined(); waited += PollSeconds)
            co_await Engine::DelayUnscaled(PollSeconds, DestroyToken());
    } catch (const Engine::OperationCanceled&) {
        co_return;
    }
    // Checked after the waits, so the client that is master at this moment does the fill. The
    // others stop here and do not try again.
    const Engine::Ref<Relay::RelayClient>& client = PhotonMatchSession::Client();
    if (!client || !client->IsMasterClient())
        co_return;
    Lockstep::Runner* game = QuantumViewFrame::RunningGame();
    const Lockstep::Frame* frame = PredictedOrVerified();
    if (!game || !frame)
        co_return;
    // Last try after the timed wait ran out, now that a running game is known to exist.
    if (LocalPlayerSlotResolver::UserPlayerIndex().Value <= 0)
        LocalPlayerSlotResolver::ForceResolveFromGame(*game);

    const int ownLane = LocalPlayerSlotResolver::UserPlayerIndex().Value - 1;
    if (ownLane < 0)
        RLog::LogError("[PvpBotFill] 본인 슬롯 미해석 - 본인 레인 제외 불가(요청 수 상한으로만 방어)", "Network");
    std::vector<int> lanes = CollectEmptyLanes(*frame, ownLane < 0 ? -1 : ownLane);
    const int replayCount = ReplayCount(static_cast<int>(lanes.size()), CountActiveRoomPlayers());
    // A rejoin keeps the recordings already held; any other match starts without them.
    if (!PhotonMatchSession::IsRejoinSession())
        PvpBotReplaySession::Clear();
    if (replayCount >= 1) {
        const auto config = GlobalServiceLocator::Instance().Get<IRemoteConfigService>();
        // Without the config service the probability is 0, so every draw from 0 up fetches
        // recordings. At 30, draws of 30 or more do.
        const int probability = config ? config->ClientBotProbability() : 0;
        // Drawn from the match's seed: the shared generator's state by now depends on how long the lanes waited.
        Engine::Random coin(FillSeedBits ^ static_cast<uint32_t>(frame->Config<RuntimeConfig>().Seed));
        if (coin.Range(0, 100) >= probability) {
            // The fetch does not take the destroy token, so destruction is checked right after it,
            // before members are used again.
            co_await PvpBotReplaySession::Prefetch(replayCount);
            if (IsDestroyed())
                co_return;
        }
    }
    // A human may have joined the simulation while the recordings were fetched.
    if (const Lockstep::Frame* now = PredictedOrVerified()) {
        // Lanes are only dropped here: one that emptied during the fetch is not added.
        std::erase_if(lanes, [now](int lane) { return now->GetPlayerData<RuntimePlayer>(lane) != nullptr; });
        // The backend leaves out only this client's own recordings; a partner's must not fill a lane either.
        std::set<std::string> humans;
        for (int lane = 0; lane < PVP_SLOT_COUNT; ++lane)
            if (const RuntimePlayer* player = now->GetPlayerData<RuntimePlayer>(lane); player && !player->IsBot)
                humans.insert(player->Nickname);
        PvpBotReplaySession::DropPlaysOf(humans);
    }
    co_await FillLanesAsync(lanes);
    co_await SendBansAsync(ownLane);
}

// `lanes` is taken by value so that the coroutine owns its copy across the waits.
Engine::Task<> PvpBotFillWatcher::FillLanesAsync(std::vector<int> lanes)
{
    for (const int lane : lanes) {
        // The owner is sent ahead of the switch, and only when a nickname or document id is known.
        // A lane without a recording is still switched to a bot.
        if (const auto assignment = PvpBotReplaySession::AssignToSlot(lane);
            assignment && (assignment->OwnerNickname.value_or("") != "" || assignment->DocumentId.value_or("") != "")) {
            auto owner = std::make_shared<PvpApplyBotOwnerCommand>();
            owner->Slot = lane;
            owner->OwnerNickname = assignment->OwnerNickname;
            owner->DocumentId = assignment->DocumentId;
            co_await SendCommandWithRetryAsync(owner, fmt::format("BotOwner(slot={})", lane), SEND_RETRY_LIMIT);
        }
        auto toBot = std::make_shared<SwitchSlotControlCommand>();
        toBot->SlotIndex = lane;
        toBot->TargetMode = ControlModeBot;
        // No delay, unlike the slot of a player who dropped out and may come back.
        toBot->DelaySeconds = 0;
        co_await SendCommandWithRetryAsync(toBot, fmt::format("SwitchSlot(slot={})", lane), SEND_RETRY_LIMIT);
    }
}

Engine::Task<> PvpBotFillWatcher::SendBansAsync(int ownLane)
{
    // Read anew, since the sends before may have waited between tries.
    const Lockstep::Frame* frame = PredictedOrVerified();
    if (!frame)
        co_return;
    if (ownLane >= 0 && !frame->GetPlayerData<RuntimePlayer>(ownLane))
        RLog::LogError(fmt::format("[PvpBotFill] 본인 슬롯 RuntimePlayer 없음 - slot={} ", ownLane)
                + "(방장 밴픽 대신 랜덤 밴이 적용될 수 있음)",
            "Network");
    auto bans = std::make_shared<PvpApplyBanCommand>();
    PvpBanResolver::Resolve(*frame, CollectBaseHeroIndices(), bans->BannedHeroes);
    co_await SendCommandWithRetryAsync(bans, "ApplyBan", BAN_SEND_RETRY_LIMIT);
}

// Returns true on the first successful send. With a limit of 3 there are up to three tries and two
// waits; after the last failure it logs and returns false.
Engine::Task<bool> PvpBotFillWatcher::SendCommandWithRetryAsync(
    std::shared_ptr<const Lockstep::Command> command, std::string label, int retryLimit)
{
    for (int attempt = 1; attempt <= retryLimit; ++attempt) {
        bool sent = false;
        // Looked up on each try: with no running game the try counts as failed, and a later one
        // may find it.
        if (Lockstep::Runner* game = QuantumViewFrame::RunningGame()) {
            try {
                // A negative slot is sent as 0.
                const int slot = std::max(0, LocalPlayerSlotResolver::UserSlot());
                sent = game->Send(slot, *command) == Lockstep::SendResult::Sent;
            } catch (const std::logic_error&) {
                sent = false;
            }
        }
        if (sent)
            co_return true;
        if (attempt < retryLimit)
            co_await Engine::DelayUnscaled(SEND_RETRY_INTERVAL_MS / 1000.0, DestroyToken());
    }
    RLog::LogError(fmt::format("[PvpBotFill] 커맨드 송신 실패 - {} (재시도 {}회 초과)", label, retryLimit), "Network");
    co_return false;
}

// With nobody counted in the room this is false, so the caller waits out the full grace.
bool PvpBotFillWatcher::AllMatchedHumansJoined() const
{
    // Capped because the count below cannot exceed the number of lanes.
    const int expected = std::min(CountActiveRoomPlayers(), PVP_SLOT_COUNT);
    const Lockstep::Frame* frame = PredictedOrVerified();
    if (expected <= 0 || !QuantumViewFrame::RunningGame() || !frame)
        return false;
    int joined = 0;
    for (int lane = 0; lane < PVP_SLOT_COUNT; ++lane)
        if (frame->GetPlayerData<RuntimePlayer>(lane))
            ++joined;
    return joined >= expected;
}

// Inactive players are left out, so the fill does not wait for someone who has lost the
// connection. No client or room gives 0.
int PvpBotFillWatcher::CountActiveRoomPlayers() const
{
    const Engine::Ref<Relay::RelayClient>& client = PhotonMatchSession::Client();
    const Relay::RoomState* room = client ? client->CurrentRoom() : nullptr;
    if (!room)
        return 0;
    return static_cast<int>(std::count_if(room->Players.begin(), room->Players.end(),
        [](const Relay::PlayerInfo& player) { return !player.IsInactive; }));
}

// Collects the heroes without a parent, sorted so that the result does not depend on the table's
// row order. Empty when the table cannot be had.
std::vector<int> PvpBotFillWatcher::CollectBaseHeroIndices()
{
    const auto tables = GlobalServiceLocator::Instance().Get<ISpecDataService>();
    const auto heroes = tables ? tables->GetSpecData<SpecData_HeroDef>() : nullptr;
    std::vector<int> indices;
    if (!heroes)
        return indices;
    for (const HeroDefData& hero : heroes->datas)
        if (hero.ParentIdx == 0)
            indices.push_back(hero.HeroIdx);
    std::sort(indices.begin(), indices.end());
    return indices;
}

} // namespace Morvane::Template
