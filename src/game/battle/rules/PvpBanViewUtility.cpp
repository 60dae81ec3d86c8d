/*
 * Answers ban questions from the match globals of the predicted frame. Both methods go through
 * `AppliedBans`, so they agree on when bans count, and neither keeps a copy between calls.
 */
#include "game/battle/rules/PvpBanViewUtility.h"

#include "game/battle/rules/QuantumViewFrame.h"
#include "lockstep/Frame.h"
#include "simulation/state/MatchGlobals.h"
#include "simulation/state/RuntimeConfig.h"

#include <algorithm>

namespace Morvane::Template {

namespace {

/// The predicted frame's bans once they apply in a duel; nothing before.
const MatchGlobals* AppliedBans()
{
    const Lockstep::Frame* frame = QuantumViewFrame::Predicted();
    if (!frame || !frame->Config<RuntimeConfig>().IsPvpMode)
        return nullptr;
    // The pointer leads into the frame, so it is for use within the call and not for keeping.
    const MatchGlobals& globals = Globals(*frame);
    return globals.PvpBanApplied != 0 ? &globals : nullptr;
}

} // namespace

bool PvpBanViewUtility::IsHeroBanned(int heroIndex)
{
    // Negative entries in the ban list stand for no hero, so a negative index is turned away
    // before it could match one.
    const MatchGlobals* globals = heroIndex >= 0 ? AppliedBans() : nullptr;
    return globals
        && std::find(globals->PvpBannedHeroes.begin(), globals->PvpBannedHeroes.end(), heroIndex)
        != globals->PvpBannedHeroes.end();
}

void PvpBanViewUtility::CollectBannedHeroes(std::vector<int>& buffer)
{
    buffer.clear();
    if (const MatchGlobals* globals = AppliedBans())
        for (const int32_t hero : globals->PvpBannedHeroes)
            if (hero >= 0)
                buffer.push_back(hero);
}

} // namespace Morvane::Template
