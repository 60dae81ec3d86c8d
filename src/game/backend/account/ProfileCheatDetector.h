#pragma once

#include "engine/base/Object.h"
#include "engine/base/Ref.h"

#include <memory>

namespace Morvane::Template {

class ServerProfile;
class SpecData_UserProfile;
class UserProfileModel;

/// Compares the server-granted profile items the player owns with the ones the backend granted, and reports the
/// account once for an item the backend never gave. Lives for one lobby scene.
class ProfileCheatDetector final : public Engine::Object {
public:
    ~ProfileCheatDetector() override;

    /// Checks now and whenever the account's profile list changes.
    void Initialize(std::shared_ptr<SpecData_UserProfile> specProfile, Engine::Ref<UserProfileModel> profileModel);
    void Dispose();
    bool IsBanRequested() const noexcept { return _banRequested; }

private:
    void Validate();

    std::shared_ptr<SpecData_UserProfile> _specProfile;
    Engine::Ref<UserProfileModel> _profileModel;
    Engine::Ref<ServerProfile> _serverProfile;
    bool _banRequested = false;
};

} // namespace Morvane::Template
