#pragma once

#include "game/tables/enums/EProfileType.h"
#include "game/ui/toolkit/reddot/RedDotData_Base.h"

#include <memory>

namespace Morvane::Template {

class ProfileAvailabilityEvaluator;
class UserProfileModel;

/// Lit while a profile item of the authored kind is usable, not a default, and not seen yet.
class RedDotData_ProfileNew final : public RedDotData_Base {
public:
    FIELDS(RedDotData_ProfileNew, _profileType)

protected:
    void SubscribeEvents() override;
    void UnsubscribeEvents() override;
    bool IsHit() override;

private:
    void HandleProfileChanged(const int& profileIdx);
    void HandleExpireChanged();

    EProfileType _profileType = EProfileType::Profile;
    Engine::Ref<UserProfileModel> _profileModel;
    std::unique_ptr<ProfileAvailabilityEvaluator> _availability;
};

} // namespace Morvane::Template
