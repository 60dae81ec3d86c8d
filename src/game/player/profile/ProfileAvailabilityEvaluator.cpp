/*
 * Combines an item's table row with the player's record and the event clock to decide whether it
 * is open and whether it is marked new. IsNew builds on IsUnlocked, so a locked item is never new.
 */
#include "game/player/profile/ProfileAvailabilityEvaluator.h"

#include "game/core/channels/TimeEventChannel.h"
#include "game/player/profile/UserProfileModel.h"
#include "game/tables/profile/SpecData_UserProfile.h"

namespace Morvane::Template {

ProfileAvailabilityEvaluator::ProfileAvailabilityEvaluator(
    Engine::Ref<UserProfileModel> profileModel, Engine::Ref<TimeEventChannel> timeEventChannel)
    : _profileModel(std::move(profileModel))
    , _timeEventChannel(std::move(timeEventChannel))
{
}

bool ProfileAvailabilityEvaluator::IsUnlocked(const UserProfileData& row) const
{
    if (row.IsDefault)
        return true;
    Engine::DateTime now;
    if (_timeEventChannel && _timeEventChannel->TryGetNow(now))
        return _profileModel->IsUsable(row.ProfileIndex, now);
    // Without a time no expiry can be judged, so ownership alone decides until the clock answers.
    return _profileModel->IsOwned(row.ProfileIndex);
}

bool ProfileAvailabilityEvaluator::IsNew(const UserProfileData& row) const
{
    if (row.IsDefault || !IsUnlocked(row))
        return false;
    return !_profileModel->IsSeen(row.ProfileIndex);
}

} // namespace Morvane::Template
