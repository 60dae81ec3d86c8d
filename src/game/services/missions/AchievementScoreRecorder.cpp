/*
 * Resolves an achievement type to a mission index and passes the value on to the user's mission
 * score model. The two writes and the read share the same lookups, so a missing table, row or
 * model makes a write do nothing and a read return 0.
 */
#include "game/services/missions/AchievementScoreRecorder.h"

#include "game/devtools/BalanceTestMatchSession.h"
#include "game/player/UserDataManager.h"
#include "game/player/mission/UserMissionScoreModel.h"

namespace Morvane::Template {

AchievementScoreRecorder::AchievementScoreRecorder(
    Engine::Ref<UserDataManager> userDataManager, std::shared_ptr<SpecData_MissionDef> missions)
    : _userDataManager(std::move(userDataManager))
    , _specMissionDef(std::move(missions))
{
}

// Zero stands for no mission, so callers must test for it before using the index as a key.
int AchievementScoreRecorder::MissionIndex(EMissionType type) const
{
    if (!_specMissionDef)
        return 0;
    const auto row = _specMissionDef->GetMissionData(type);
    return row ? row->MissionIdx : 0;
}

Engine::Ref<UserMissionScoreModel> AchievementScoreRecorder::ScoreModel() const
{
    return _userDataManager ? _userDataManager->UserMissionScoreModel() : Engine::Ref<UserMissionScoreModel>();
}

void AchievementScoreRecorder::Add(EMissionType type, int amount)
{
    if (BalanceTestMatchSession::IsActive)
        return;
    const int mission = MissionIndex(type);
    const auto scores = ScoreModel();
    if (mission != 0 && scores)
        scores->AddMissionScore(mission, amount);
}

void AchievementScoreRecorder::RecordBest(EMissionType type, int value)
{
    if (BalanceTestMatchSession::IsActive)
        return;
    const int mission = MissionIndex(type);
    const auto scores = ScoreModel();
    if (mission != 0 && scores)
        scores->RecordBestScore(mission, value);
}

// Has no balance-test check: during such a match totals can still be read, and only the writes are
// dropped.
int AchievementScoreRecorder::GetTotal(EMissionType type)
{
    const int mission = MissionIndex(type);
    const auto scores = ScoreModel();
    return mission != 0 && scores ? scores->GetMissionTotalScore(mission) : 0;
}

} // namespace Morvane::Template
