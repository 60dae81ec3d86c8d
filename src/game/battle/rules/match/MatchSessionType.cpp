/*
 * Reduces the separate static session flags to one kind of match and answers yes-or-no questions
 * about it. Current tests the flags in a fixed order, and the local and solo checks are built on
 * its answer, so they follow the same order. The friend and PvP checks go past it to live state:
 * the relay client's room, and the configuration in the simulation frame.
 */
#include "game/battle/rules/match/MatchSessionType.h"

#include "game/battle/bots/BotMatchSession.h"
#include "game/battle/rules/QuantumViewFrame.h"
#include "game/battle/rules/match/DungeonMatchSession.h"
#include "game/battle/rules/match/IdleMatchSession.h"
#include "game/battle/rules/match/PvpMatchSession.h"
#include "game/devtools/BalanceTestMatchSession.h"
#include "game/matchmaking/PhotonMatchSession.h"
#include "game/tutorial/TutorialMatchSession.h"
#include "lockstep/Frame.h"
#include "relay/RelayClient.h"
#include "simulation/state/RuntimeConfig.h"

namespace Morvane::Template {

EMatchType MatchSessionType::Current()
{
    // The first set flag wins, so with Idle and Bot both set the answer is Idle; reordering these
    // tests changes the result whenever flags overlap.
    if (BalanceTestMatchSession::IsActive)
        return EMatchType::BalanceTest;
    if (IdleMatchSession::IsActive())
        return EMatchType::Idle;
    if (DungeonMatchSession::IsActive())
        return EMatchType::Dungeon;
    if (TutorialMatchSession::IsActive())
        return EMatchType::Tutorial;
    if (BotMatchSession::IsActive())
        return EMatchType::Bot;
    if (PvpMatchSession::IsActive())
        return EMatchType::PvP;
    return EMatchType::Multi;
}

bool MatchSessionType::IsLocalSession()
{
    const EMatchType type = Current();
    return type != EMatchType::Multi && type != EMatchType::PvP;
}

bool MatchSessionType::IsSoloSession()
{
    // Bot is absent here though IsLocalSession accepts it: that match is local but has a partner.
    switch (Current()) {
    case EMatchType::Tutorial:
    case EMatchType::Dungeon:
    case EMatchType::BalanceTest:
    case EMatchType::Idle:
        return true;
    default:
        return false;
    }
}

bool MatchSessionType::IsFriendMatch()
{
    const Engine::Ref<Relay::RelayClient> client = PhotonMatchSession::Client();
    if (!client)
        return false;
    const Relay::RoomState* room = client->CurrentRoom();
    return room && room->CustomProperties.Contains("host");
}

bool MatchSessionType::IsPvpMatch()
{
    if (PvpMatchSession::IsActive())
        return true;
    const Lockstep::Frame* frame = QuantumViewFrame::VerifiedOrPredicted();
    if (!frame)
        return false;
    const auto* config = dynamic_cast<const RuntimeConfig*>(&frame->Config());
    return config && config->IsPvpMode;
}

} // namespace Morvane::Template
