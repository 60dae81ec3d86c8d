/*
 * Rewrites the stored period of the magic pass. SetEndDate only saves, while the other two go
 * through Changed(), which tells listeners before saving.
 */
#include "game/player/pass/UserMagicPassModel.h"

namespace Morvane::Template {

void UserMagicPassModel::SetEndDate(const Engine::DateTime& endDate)
{
    _data._endDateTicksUtc = endDate.UtcTicks();
    Save();
}

void UserMagicPassModel::RepairScoreBaseline(int64_t currencyBalance)
{
    _data._scoreBaseline = currencyBalance;
    Changed();
}

void UserMagicPassModel::ResetPass(int64_t scoreBaseline, int premiumCountBaseline, const Engine::DateTime& newEndDate)
{
    // Old claims would otherwise block the same steps in the new period.
    _data._claimedRewards.clear();
    _data._scoreBaseline = scoreBaseline;
    _data._premiumCountBaseline = premiumCountBaseline;
    _data._endDateTicksUtc = newEndDate.UtcTicks();
    Changed();
}

} // namespace Morvane::Template
