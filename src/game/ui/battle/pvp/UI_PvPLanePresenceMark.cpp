/*
 * Shows the slot control mode of a rival's lane as a tag on that lane's card. OnUpdate reads the
 * mode from the verified frame on each update, and Show switches the nodes only when the mode
 * differs from the one shown last.
 */
#include "game/ui/battle/pvp/UI_PvPLanePresenceMark.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"
#include "game/battle/rules/QuantumViewFrame.h"
#include "game/battle/rules/flow/GameResultHandler.h"
#include "game/battle/rules/session/LocalPlayerSlotResolver.h"
#include "game/ui/battle/pvp/UI_PvPUserInfoController.h"
#include "lockstep/Frame.h"
#include "simulation/rules/PlayerResourceMutation.h"
#include "simulation/state/MatchGlobals.h"
#include "simulation/state/RuntimePlayer.h"
#include "simulation/systems/slots/SwitchSlotControlSystem.h"

namespace Morvane::Template {

REGISTER_COMPONENT(UI_PvPLanePresenceMark);

void UI_PvPLanePresenceMark::OnCreate()
{
    if (_mark)
        _mark->SetActive(false);
}

void UI_PvPLanePresenceMark::OnUpdate()
{
    if (!_card || GameResultHandler::IsEnded())
        return;
    const int lane = _card->Lane();
    const Lockstep::Frame* frame = QuantumViewFrame::Verified();
    // The player index counts from 1 and lanes from 0, so player 2 owns lane 1. The range check
    // also covers the card's lane of -1 before its Setup, and must come before the lane is used as
    // an index below.
    if (lane < 0 || lane >= SwitchSlotControlSystem::SLOT_COUNT || !frame
        || lane == LocalPlayerSlotResolver::UserPlayerIndex().Value - 1)
        return;
    const RuntimePlayer* player = frame->GetPlayerData<RuntimePlayer>(lane);
    if (!player || player->IsBot)
        return;
    // A fallen lane has nothing left to play, whoever holds it: its players leave it to a bot as they stop watching.
    const uint8_t mode = Globals(*frame).PvpLaneDead[size_t(lane)] != 0
        ? SwitchSlotControlSystem::MODE_HUMAN
        : PlayerResourceMutation::ReadSlotControlMode(*frame, lane);
    if (mode != _shownMode)
        Show(mode);
}

void UI_PvPLanePresenceMark::Show(uint8_t mode)
{
    _shownMode = mode;
    const bool bot = mode == SwitchSlotControlSystem::MODE_BOT;
    // The tag is on for every mode but human, while each label answers to exactly one mode.
    if (_mark)
        _mark->SetActive(mode != SwitchSlotControlSystem::MODE_HUMAN);
    if (_awayLabel)
        _awayLabel->SetActive(mode == SwitchSlotControlSystem::MODE_ABSENT);
    if (_botLabel)
        _botLabel->SetActive(bot);
}

} // namespace Morvane::Template
