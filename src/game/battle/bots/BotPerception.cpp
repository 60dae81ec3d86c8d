#include "game/battle/bots/BotPerception.h"

#include "game/battle/rules/QuantumViewFrame.h"
#include "lockstep/Frame.h"
#include "simulation/rules/SlotRules.h"

namespace Morvane::Template {

void BotPerception::Refresh()
{
    _isFrameReady = false;
    const Lockstep::Frame* frame = QuantumViewFrame::Verified();
    if (!frame)
        return;
    _frameNumber = frame->Number();
    _isFrameReady = true;
    _isLaneSettled = PvpMatchUtility::IsInputBlocked(*frame, _botPlayerIndex);
}

} // namespace Morvane::Template
