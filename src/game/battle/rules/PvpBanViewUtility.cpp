#include "game/battle/rules/PvpBanViewUtility.h"

#include "game/battle/rules/QuantumViewFrame.h"
#include "game/battle/rules/match/MatchSessionType.h"
#include "lockstep/Frame.h"
#include "simulation/state/MatchGlobals.h"

#include <algorithm>

namespace Morvane::Template {

bool PvpBanViewUtility::IsHeroBanned(int heroIndex)
{
    if (heroIndex < 0 || !MatchSessionType::IsPvpMatch())
        return false;
    const Lockstep::Frame* frame = QuantumViewFrame::Predicted();
    if (!frame)
        return false;
    const MatchGlobals& globals = Globals(*frame);
    if (globals.PvpBanApplied == 0)
        return false;
    return std::find(globals.PvpBannedHeroes.begin(), globals.PvpBannedHeroes.end(), heroIndex)
        != globals.PvpBannedHeroes.end();
}

} // namespace Morvane::Template
