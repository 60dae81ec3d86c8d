#pragma once

#include "engine/base/Ref.h"

#include <map>
#include <memory>

namespace Morvane::Template {

class DifficultyRewardBoxSetting;
class SpecData_DifficultyRewardBox;

/// Decides once per battle result whether each difficulty reward box drops, and remembers the answer until
/// `Reset`, so a reward rebuilt for the same result shows the same boxes.
class DifficultyRewardBoxDropRoller final {
public:
    DifficultyRewardBoxDropRoller(std::shared_ptr<SpecData_DifficultyRewardBox> specDifficultyRewardBox,
        Engine::Ref<DifficultyRewardBoxSetting> setting);

    /// True when a box reward did not drop; false for any other reward and without a setting.
    bool IsDropFailed(int rewardIndex);
    void Reset() { _rolledResults.clear(); }

private:
    std::shared_ptr<SpecData_DifficultyRewardBox> _specDifficultyRewardBox;
    Engine::Ref<DifficultyRewardBoxSetting> _setting;
    std::map<int, bool> _rolledResults; // reward index -> dropped
};

} // namespace Morvane::Template
