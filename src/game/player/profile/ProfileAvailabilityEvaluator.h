#pragma once

#include "engine/base/Ref.h"

namespace Morvane::Template {

class TimeEventChannel;
class UserProfileModel;
struct UserProfileData;

/// Answers whether a profile item may be worn and whether it shows as new.
class ProfileAvailabilityEvaluator {
public:
    ProfileAvailabilityEvaluator(
        Engine::Ref<UserProfileModel> profileModel, Engine::Ref<TimeEventChannel> timeEventChannel);

    /// A default item always; otherwise owned and, once the clock has a time, not expired.
    bool IsUnlocked(const UserProfileData& row) const;
    /// Unlocked, not a default, and never looked at.
    bool IsNew(const UserProfileData& row) const;

private:
    Engine::Ref<UserProfileModel> _profileModel;
    Engine::Ref<TimeEventChannel> _timeEventChannel;
};

} // namespace Morvane::Template
