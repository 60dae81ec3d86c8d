/*
 * Records an interrupted co-op match in the stage record, saves it and then credits the wave-clear
 * mission with the same number of waves.
 */
#include "game/ui/lobby/settlement/PendingResultRecordUpdater.h"

#include "game/core/patterns/GlobalServiceLocator.h"
#include "game/player/UserDataManager.h"
#include "game/player/models/UserStageRecordModel.h"
#include "game/services/missions/IMissionService.h"
#include "game/tables/enums/EDifficultyLevel.h"

namespace Morvane::Template {

PendingResultRecordUpdater::PendingResultRecordUpdater(Engine::Ref<UserDataManager> userDataManager)
    : _userDataManager(std::move(userDataManager))
{
}

void PendingResultRecordUpdater::UpdateCoopRecord(int wave, int difficulty)
{
    if (difficulty == static_cast<int>(EDifficultyLevel::Tutorial) || !_userDataManager)
        return;
    // The wave reached was not finished: reaching wave 8 records 7. Reaching wave 1 gives 0 and
    // leaves early, so neither a record nor a try is written.
    const int clearedWave = wave - 1;
    if (clearedWave < 1)
        return;
    const auto records = _userDataManager->UserStageRecordModel();
    if (!records)
        return;
    records->SetRecord(difficulty, clearedWave, false, 0.0f);
    records->AddTryCount(difficulty);
    // Saved once, after both the record and the try count have changed.
    records->Save();
    if (const auto missions = GlobalServiceLocator::Instance().Get<IMissionService>())
        missions->AddMissionScoreByType(EMissionType::WaveClear, clearedWave);
}

} // namespace Morvane::Template
