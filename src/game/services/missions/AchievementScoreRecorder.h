#pragma once

#include "engine/base/Ref.h"
#include "game/tables/lobby/SpecData_MissionDef.h"

#include <memory>

namespace Morvane::Template {

class UserDataManager;
class UserMissionScoreModel;

/// Writes achievements into the mission scores: a count adds, a mark keeps the best value, so a state reached once
/// stays reached. Nothing is written during a balance-test match or for a type without a mission row.
class AchievementScoreRecorder final {
public:
    AchievementScoreRecorder(
        Engine::Ref<UserDataManager> userDataManager, std::shared_ptr<SpecData_MissionDef> missions);

    void Add(EMissionType type, int amount);
    void RecordBest(EMissionType type, int value);
    /// The total of the type's mission; 0 without a row.
    int GetTotal(EMissionType type);
    Engine::Ref<UserMissionScoreModel> ScoreModel() const;

private:
    int MissionIndex(EMissionType type) const;

    Engine::Ref<UserDataManager> _userDataManager;
    std::shared_ptr<SpecData_MissionDef> _specMissionDef;
};

} // namespace Morvane::Template
