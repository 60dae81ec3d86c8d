/*
 * Asks the profile model for the index to show at the present time when the time channel can
 * supply one, and for the plain equipped index otherwise; without a model the answer is 0.
 */
#include "game/ui/lobby/profile/ProfileDisplayIndexReader.h"

#include "game/core/channels/TimeEventChannel.h"
#include "game/player/profile/UserProfileModel.h"

namespace Morvane::Template {

ProfileDisplayIndexReader::ProfileDisplayIndexReader(
    Engine::Ref<UserProfileModel> model, Engine::Ref<TimeEventChannel> timeEventChannel)
    : _model(std::move(model))
    , _timeEventChannel(std::move(timeEventChannel))
{
}

int ProfileDisplayIndexReader::Get(EProfileType type) const
{
    if (!_model)
        return 0;
    Engine::DateTime now;
    if (_timeEventChannel && _timeEventChannel->TryGetNow(now))
        return _model->GetDisplayIndex(type, now);
    return _model->GetEquippedIndex(type);
}

} // namespace Morvane::Template
