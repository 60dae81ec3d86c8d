#pragma once

#include "engine/base/CancellationSource.h"
#include "engine/base/Object.h"
#include "engine/base/Ref.h"
#include "engine/base/Task.h"

#include <memory>
#include <set>

namespace Morvane::Template {

class ProfileMissionGranter;
class SpecData_UserProfile;
class UserMissionScoreModel;

/// Runs the granter one frame after a mission that earns a profile item changes its score, once however many changed
/// in that frame. Lives with the lobby.
class ProfileMissionGrantWatcher final : public Engine::Object {
public:
    ~ProfileMissionGrantWatcher() override;

    void Initialize(std::shared_ptr<ProfileMissionGranter> granter, std::shared_ptr<SpecData_UserProfile> specProfile,
        Engine::Ref<UserMissionScoreModel> missionScoreModel);
    /// Stops listening and drops a pending grant.
    void Dispose();

private:
    void HandleMissionScoreChanged(const int& missionIndex);
    Engine::Task<> GrantNextFrameAsync();

    std::shared_ptr<ProfileMissionGranter> _granter;
    Engine::Ref<UserMissionScoreModel> _missionScoreModel;
    std::set<int> _missionIndices;
    bool _isGrantScheduled = false;
    Engine::CancellationSource _pending;
};

} // namespace Morvane::Template
