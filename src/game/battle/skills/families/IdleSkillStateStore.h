#pragma once

#include "engine/base/Ref.h"
#include "lockstep/EntityHandle.h"

namespace Morvane::Template {

class UserInGameModel;
struct SkillContext;

/// Keeps a skill's level or count in the player's in-battle model across a restore in the idle mode; outside the idle
/// mode, for another player's skill, or without a known owner entity it is inert.
class IdleSkillStateStore final {
public:
    IdleSkillStateStore(const SkillContext& context, Lockstep::EntityHandle ownerEntity);

    bool IsEnabled() const noexcept { return _isEnabled; }
    /// The kept value when restoring, else 0.
    int Load() const;
    void Save(int value) const;
    bool IsRangeScaled() const;
    void MarkRangeScaled() const;

private:
    Engine::Ref<UserInGameModel> _model;
    int _entityIdx = -1;
    int _heroIdx = -1;
    int _skillIndex = 0;
    bool _isRestore = false;
    bool _isEnabled = false;
};

} // namespace Morvane::Template
