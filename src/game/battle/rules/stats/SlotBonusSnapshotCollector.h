#pragma once

#include "engine/base/Ref.h"
#include "game/battle/rules/stats/SlotBonusSnapshot.h"

namespace Morvane::Template {

class UserDataManager;

/// Takes the local player's bonus snapshot from its models; a model the data manager does not hold leaves its
/// arrays missing.
class SlotBonusSnapshotCollector final {
public:
    SlotBonusSnapshot Collect(const Engine::Ref<UserDataManager>& userDataManager) const;
};

} // namespace Morvane::Template
