/*
 * Answers whether the profile table holds a row of `_profileType` that the availability evaluator
 * counts as new. Subscribing caches the profile model and builds the evaluator from it and the
 * time channel; IsHit then needs only that evaluator and the table. The model's count, seen and
 * expire events all just mark the node dirty, so the answer is worked out afresh rather than
 * patched from the index an event carries.
 */
#include "game/ui/toolkit/reddot/conditions/RedDotData_ProfileNew.h"

#include "game/core/channels/TimeEventChannel.h"
#include "game/core/events/EventHub.h"
#include "game/player/UserDataManager.h"
#include "game/player/profile/ProfileAvailabilityEvaluator.h"
#include "game/player/profile/UserProfileModel.h"
#include "game/tables/SpecDataManager.h"
#include "game/tables/profile/SpecData_UserProfile.h"
#include "game/ui/toolkit/reddot/RedDotGraph.h"

namespace Morvane::Template {

REGISTER_RED_DOT(RedDotData_ProfileNew);

void RedDotData_ProfileNew::SubscribeEvents()
{
    // Handlers left on a model held from an earlier call are dropped before the field below may be
    // pointed at another one.
    UnsubscribeEvents();
    if (const auto data = UserData())
        _profileModel = data->UserProfileModel();
    if (!_profileModel)
        return;
    // Built only when a model was found, because IsHit takes a null evaluator as "nothing new" and
    // answers false.
    _availability = std::make_unique<ProfileAvailabilityEvaluator>(
        _profileModel, EventHub::Instance()->GetEvent<TimeEventChannel>());
    _profileModel->OnProfileCountChanged.Subscribe(this, &RedDotData_ProfileNew::HandleProfileChanged);
    _profileModel->OnProfileSeenChanged.Subscribe(this, &RedDotData_ProfileNew::HandleProfileChanged);
    _profileModel->OnProfileExpireChanged.Subscribe(this, &RedDotData_ProfileNew::HandleExpireChanged);
}

void RedDotData_ProfileNew::UnsubscribeEvents()
{
    if (_profileModel) {
        _profileModel->OnProfileCountChanged.Unsubscribe(this, &RedDotData_ProfileNew::HandleProfileChanged);
        _profileModel->OnProfileSeenChanged.Unsubscribe(this, &RedDotData_ProfileNew::HandleProfileChanged);
        _profileModel->OnProfileExpireChanged.Unsubscribe(this, &RedDotData_ProfileNew::HandleExpireChanged);
    }
}

bool RedDotData_ProfileNew::IsHit()
{
    const auto manager = specManager();
    const auto profiles = manager ? manager->GetSpecData<SpecData_UserProfile>() : nullptr;
    if (!_availability || !profiles)
        return false;
    // The first new row settles the answer, and null rows in the list are passed over.
    for (const auto& row : profiles->GetListByType(_profileType))
        if (row && _availability->IsNew(*row))
            return true;
    return false;
}

void RedDotData_ProfileNew::HandleProfileChanged(const int&)
{
    SetDirtyAndNotify();
}

void RedDotData_ProfileNew::HandleExpireChanged()
{
    SetDirtyAndNotify();
}

} // namespace Morvane::Template
