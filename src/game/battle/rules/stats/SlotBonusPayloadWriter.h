#pragma once

#include "engine/base/Ref.h"
#include "game/battle/rules/stats/SlotBonusSnapshot.h"
#include "game/battle/rules/stats/SlotBonusSnapshotCollector.h"

class RuntimePlayer;

namespace Morvane::Template {

class UserDataManager;

/// Writes the bonus snapshot into a player's runtime record, and reads it back on the other clients.
class SlotBonusPayloadWriter final {
public:
    /// Collects and copies the twelve arrays; the equipped captain skin is set by the caller.
    void Write(RuntimePlayer& target, const Engine::Ref<UserDataManager>& userDataManager) const;
    /// The record's twelve arrays as they were received, with its equipped captain skin.
    static SlotBonusSnapshot Read(const RuntimePlayer& source);

private:
    SlotBonusSnapshotCollector _collector;
};

} // namespace Morvane::Template
