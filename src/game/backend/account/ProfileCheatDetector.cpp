/*
 * Searches the player's owned profile items for server rewards that the backend's granted list
 * lacks. Initialize subscribes Validate to the profile data's change event and runs it once
 * directly; the first hit sets a flag, ends the subscription and sends a report.
 */
#include "game/backend/account/ProfileCheatDetector.h"

#include "game/backend/account/SelfBanReport.h"
#include "game/backend/account/ServerMy.h"
#include "game/backend/account/ServerProfile.h"
#include "game/player/profile/UserProfileModel.h"
#include "game/tables/profile/SpecData_UserProfile.h"

#include <algorithm>
#include <fmt/format.h>

namespace Morvane::Template {

ProfileCheatDetector::~ProfileCheatDetector()
{
    Dispose();
}

void ProfileCheatDetector::Initialize(
    std::shared_ptr<SpecData_UserProfile> specProfile, Engine::Ref<UserProfileModel> profileModel)
{
    // Ends the subscription of an earlier Initialize while the old handle is still there to
    // unsubscribe from.
    Dispose();
    _specProfile = std::move(specProfile);
    _profileModel = std::move(profileModel);
    _serverProfile = Engine::Ref<ServerProfile>(&ServerMy::Profile(), &ServerMy::Profile());
    _serverProfile->OnChangedProfileData.Subscribe(this, &ProfileCheatDetector::Validate);
    // Data that arrived before the subscription raises no further event, so it is checked here.
    Validate();
}

void ProfileCheatDetector::Dispose()
{
    if (_serverProfile)
        _serverProfile->OnChangedProfileData.Unsubscribe(this, &ProfileCheatDetector::Validate);
    _serverProfile = {};
}

void ProfileCheatDetector::Validate()
{
    // Without the HasData test, a granted list not yet received would make a legitimately owned
    // reward look forged.
    if (_banRequested || !_serverProfile || !_serverProfile->HasData() || !_specProfile || !_profileModel)
        return;
    const auto& granted = _serverProfile->Profiles();
    for (const auto type : { EProfileType::Profile, EProfileType::Frame, EProfileType::Title, EProfileType::Prefix,
             EProfileType::Suffix }) {
        for (const auto& row : _specProfile->GetListByType(type)) {
            if (row->IsDefault || !row->IsServerReward || !_profileModel->IsOwned(row->ProfileIndex))
                continue;
            if (std::ranges::any_of(granted, [&](const auto& item) { return item.ProfileId == row->ProfileIndex; }))
                continue;
            // Initialize does not reset this flag, so one detector reports at most once. Dispose
            // leaves _specProfile alone, so `row` can still be read for the message.
            _banRequested = true;
            Dispose();
            SelfBanReport::Send(fmt::format("ProfileCheat:{}", row->ProfileIndex));
            return;
        }
    }
}

} // namespace Morvane::Template
