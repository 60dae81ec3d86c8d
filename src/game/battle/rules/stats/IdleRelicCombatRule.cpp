/*
 * Answers both wave-dependent relic questions from the predicted simulation frame, falling back to
 * 0 or false when the data is not available. The retry rule also needs the season model; the boss
 * rule needs the frame alone.
 */
#include "game/battle/rules/stats/IdleRelicCombatRule.h"

#include "game/battle/rules/QuantumViewFrame.h"
#include "game/core/patterns/GlobalServiceLocator.h"
#include "game/player/UserDataManager.h"
#include "game/player/idle/UserIdleSeasonModel.h"
#include "lockstep/Frame.h"
#include "simulation/state/MatchGlobals.h"

#include <algorithm>

namespace Morvane::Template {

Engine::Ref<UserIdleSeasonModel> IdleRelicCombatRule::SeasonModel()
{
    // A lookup that finds nothing leaves the member empty, so the next call asks the locator
    // again.
    if (!_userDataManager)
        _userDataManager = GlobalServiceLocator::Instance().Get<UserDataManager>();
    return _userDataManager ? _userDataManager->UserIdleSeasonModel() : Engine::Ref<UserIdleSeasonModel>();
}

int IdleRelicCombatRule::GetActiveRetryStack(int maxStack)
{
    if (maxStack <= 0)
        return 0;
    const Engine::Ref<UserIdleSeasonModel> season = SeasonModel();
    if (!season)
        return 0;
    const int failedWave = season->GetRetryFailWave();
    const Lockstep::Frame* frame = QuantumViewFrame::Predicted();
    // Wave 0 stands for no recorded failure. With failed wave 12, 5 failures and maxStack 3, the
    // result is 3 on wave 12 and 0 on wave 13.
    if (failedWave == 0 || !frame || frame->Globals<MatchGlobals>().CurrentWave != failedWave)
        return 0;
    return std::min(season->GetRetryFailCount(), maxStack);
}

bool IdleRelicCombatRule::IsBossEarlyPhase(float durationSeconds) const
{
    if (durationSeconds <= 0.0f)
        return false;
    const Lockstep::Frame* frame = QuantumViewFrame::Predicted();
    if (!frame)
        return false;
    const MatchGlobals& globals = frame->Globals<MatchGlobals>();
    constexpr uint8_t BossPhase = 3;
    return globals.IdlePhase == BossPhase && static_cast<float>(globals.WaveElapsed.ToDouble()) < durationSeconds;
}

} // namespace Morvane::Template
