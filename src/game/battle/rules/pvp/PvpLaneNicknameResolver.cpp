/*
 * Finds the name to show for a duel lane or a summoning player. TryResolve walks its sources in
 * order and stops at the first that has a name: the lane's runtime player, then for a bot lane the
 * owner stored in the match globals, then a persona chosen by lane and seed. ResolveOrFallback and
 * SummonToastNicknameResolver both build on it and add their own last resorts, the latter
 * converting its one-based index to a lane first.
 */
#include "game/battle/rules/pvp/PvpLaneNicknameResolver.h"

#include "engine/base/NumberFormat.h"
#include "game/backend/account/ServerMy.h"
#include "game/battle/bots/config/BotProfileResolver.h"
#include "game/battle/rules/QuantumViewFrame.h"
#include "game/core/RLog.h"
#include "game/player/profile/ShownNickname.h"
#include "game/scenes/ServiceInitializer.h"
#include "lockstep/Frame.h"
#include "simulation/state/MatchGlobals.h"
#include "simulation/state/RuntimeConfig.h"
#include "simulation/state/RuntimePlayer.h"

namespace Morvane::Template {

namespace {

constexpr int BotControlled = 1;

} // namespace

PvpLaneNicknameResolver::PvpLaneNicknameResolver(std::shared_ptr<const BotProfileResolver> botProfileResolver)
    : _botProfileResolver(std::move(botProfileResolver))
{
}

std::shared_ptr<const BotProfileResolver> PvpLaneNicknameResolver::ShippedBotProfiles()
{
    // A local static is initialized once, even with concurrent first calls. The failure is caught
    // inside the lambda so that null is stored as the result too; an escaping exception would make
    // the next call load again.
    static const std::shared_ptr<const BotProfileResolver> shipped = []() -> std::shared_ptr<const BotProfileResolver> {
        try {
            return std::make_shared<const BotProfileResolver>(
                BotProfileResolver::LoadAsset(ServiceInitializer::ContentRoot()));
        } catch (const std::exception& error) {
            RLog::LogError(
                Engine::Format("Loading the bot profiles failed - bot lanes are named P{{n}}: {0}", error.what()),
                "PvP");
            return nullptr;
        }
    }();
    return shipped;
}

int PvpLaneNicknameResolver::GetSlotControlMode(const Lockstep::Frame& frame, int lane)
{
    const MatchGlobals& globals = Globals(frame);
    switch (lane) {
    case 0:
        return globals.SlotControlMode0;
    case 1:
        return globals.SlotControlMode1;
    case 2:
        return globals.SlotControlMode2;
    case 3:
        return globals.SlotControlMode3;
    default:
        return 0;
    }
}

// Writes `nickname` only when it returns true, so a caller's string survives a failure.
bool PvpLaneNicknameResolver::TryResolve(const Lockstep::Frame* frame, int lane, std::string& nickname) const
{
    if (!frame || lane < 0)
        return false;
    if (const RuntimePlayer* player = frame->GetPlayerData<RuntimePlayer>(lane); player && !player->Nickname.empty()) {
        nickname = ShownNickname::Of(player->Nickname, player->GamerId);
        return true;
    }
    // Also keeps the index into PvpBotOwners within 0 to 3, since the player lookup above sets no
    // upper limit on the lane.
    if (lane >= 4 || GetSlotControlMode(*frame, lane) != BotControlled)
        return false;
    const std::string owner = Globals(*frame).PvpBotOwners[size_t(lane)].Nickname.View();
    if (!owner.empty()) {
        nickname = owner;
        return true;
    }
    if (!_botProfileResolver)
        return false;
    const auto persona
        = _botProfileResolver->GetPvpProfileDataForSlot(lane, frame->Config<RuntimeConfig>().PvpBotProfileSeed);
    if (!persona || persona->_nickname.empty())
        return false;
    nickname = persona->_nickname;
    return true;
}

std::string PvpLaneNicknameResolver::ResolveOrFallback(const Lockstep::Frame* frame, int lane) const
{
    std::string nickname;
    if (TryResolve(frame, lane, nickname))
        return nickname;
    // Names count from one, so lane 2 becomes "P3".
    return Engine::Format("P{0}", lane + 1);
}

SummonToastNicknameResolver::SummonToastNicknameResolver(std::shared_ptr<const BotProfileResolver> botProfileResolver)
    : _laneResolver(std::move(botProfileResolver))
{
}

std::string SummonToastNicknameResolver::Resolve(int playerIndex, int localPlayerIndex) const
{
    std::string nickname;
    // Player index 3 asks for lane 2. Index 0 becomes lane -1, which TryResolve refuses, leaving
    // the fallbacks below to name it.
    if (_laneResolver.TryResolve(QuantumViewFrame::VerifiedOrPredicted(), playerIndex - 1, nickname))
        return nickname;
    // The account's own name is used only when the frame has none for the local player, for
    // instance while there is no frame yet.
    if (playerIndex == localPlayerIndex) {
        if (!ServerMy::Info().NickName().empty())
            return ShownNickname::Mine();
    }
    if (playerIndex - 1 < 0)
        return "Player";
    return Engine::Format("Player {0}", playerIndex);
}

} // namespace Morvane::Template
