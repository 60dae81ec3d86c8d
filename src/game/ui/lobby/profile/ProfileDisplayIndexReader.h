#pragma once

#include "engine/base/Ref.h"
#include "game/tables/enums/EProfileType.h"

namespace Morvane::Template {

class TimeEventChannel;
class UserProfileModel;

/// The profile item of a type the local player shows: the equipped one, or none once it has expired by the server
/// clock. Without a valid clock, expiry is not checked.
class ProfileDisplayIndexReader final {
public:
    ProfileDisplayIndexReader(Engine::Ref<UserProfileModel> model, Engine::Ref<TimeEventChannel> timeEventChannel);

    int Get(EProfileType type) const;
    const Engine::Ref<UserProfileModel>& Model() const noexcept { return _model; }

private:
    Engine::Ref<UserProfileModel> _model;
    Engine::Ref<TimeEventChannel> _timeEventChannel;
};

} // namespace Morvane::Template
