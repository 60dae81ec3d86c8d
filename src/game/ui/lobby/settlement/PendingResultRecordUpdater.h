#pragma once

#include "engine/base/Ref.h"

namespace Morvane::Template {

class UserDataManager;

/// Writes a co-op match cut short into the stage record: the wave before the one reached counts as cleared, and
/// the try is counted.
class PendingResultRecordUpdater final {
public:
    explicit PendingResultRecordUpdater(Engine::Ref<UserDataManager> userDataManager);

    void UpdateCoopRecord(int wave, int difficulty);

private:
    Engine::Ref<UserDataManager> _userDataManager;
};

} // namespace Morvane::Template
