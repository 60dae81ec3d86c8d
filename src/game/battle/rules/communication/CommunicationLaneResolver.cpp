/*
 * Turns the local user or a relay actor number into a lane, and a lane into a display name.
 * Nothing is cached: each call asks the running game again, so an answer can change from unknown
 * to known as the session comes up. Callers must be ready for LANE_UNKNOWN.
 */
#include "game/battle/rules/communication/CommunicationLaneResolver.h"

#include "engine/base/NumberFormat.h"
#include "game/battle/rules/QuantumViewFrame.h"
#include "game/battle/rules/session/LocalPlayerSlotResolver.h"
#include "lockstep/Frame.h"
#include "lockstep/OnlineRunner.h"
#include "simulation/state/RuntimePlayer.h"

namespace Morvane::Template {

int32_t CommunicationLaneResolver::LocalLane() const
{
    const PlayerNumber player = LocalPlayerSlotResolver::UserPlayerIndex();
    return player.IsValid() ? player.ToSlot().Value : LANE_UNKNOWN;
}

const Lockstep::Frame* CommunicationLaneResolver::GetFrame() const
{
    return QuantumViewFrame::VerifiedOrPredicted();
}

int32_t CommunicationLaneResolver::ResolveSenderLane(int32_t actorNumber) const
{
    const auto* online = dynamic_cast<const Lockstep::OnlineRunner*>(QuantumViewFrame::RunningGame());
    if (!online || !GetFrame())
        return LANE_UNKNOWN;
    const std::vector<int32_t> players = online->PlayersOfActor(actorNumber);
    // An actor may bring several players; the first one stands for the actor, and a negative slot
    // counts as none.
    return players.empty() || players.front() < 0 ? LANE_UNKNOWN : players.front();
}

std::string CommunicationLaneResolver::ResolveLaneNickname(int32_t lane) const
{
    if (lane < 0)
        return {};
    const Lockstep::Frame* frame = GetFrame();
    const RuntimePlayer* player
        = frame && lane < Lockstep::Frame::MaxPlayers ? frame->GetPlayerData<RuntimePlayer>(lane) : nullptr;
    // An empty nickname falls through to the numbered name, so lane 0 reads as P1.
    if (player && !player->Nickname.empty())
        return player->Nickname;
    return Engine::Format("P{0}", lane + 1);
}

} // namespace Morvane::Template
