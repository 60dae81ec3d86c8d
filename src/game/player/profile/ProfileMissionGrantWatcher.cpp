/*
 * Turns bursts of mission score changes into single runs of the granter. Initialize collects the
 * missions that profile rows name and subscribes; the handler then schedules one grant for the
 * next frame, guarded by _isGrantScheduled.
 */
#include "game/player/profile/ProfileMissionGrantWatcher.h"

#include "engine/base/Waits.h"
#include "game/player/mission/UserMissionScoreModel.h"
#include "game/player/profile/ProfileMissionGranter.h"
#include "game/tables/profile/SpecData_UserProfile.h"

namespace Morvane::Template {

ProfileMissionGrantWatcher::~ProfileMissionGrantWatcher()
{
    _pending.Cancel();
}

void ProfileMissionGrantWatcher::Initialize(std::shared_ptr<ProfileMissionGranter> granter,
    std::shared_ptr<SpecData_UserProfile> specProfile, Engine::Ref<UserMissionScoreModel> missionScoreModel)
{
    _granter = std::move(granter);
    _missionScoreModel = std::move(missionScoreModel);
    _missionIndices.clear();
    // Rows with a MissionIdx of 0 or less are tied to no mission.
    if (specProfile)
        for (const UserProfileData& row : specProfile->datas)
            if (row.MissionIdx > 0)
                _missionIndices.insert(row.MissionIdx);
    if (_missionScoreModel)
        _missionScoreModel->OnMissionScoreChanged.Subscribe(
            this, &ProfileMissionGrantWatcher::HandleMissionScoreChanged);
}

void ProfileMissionGrantWatcher::HandleMissionScoreChanged(const int& missionIndex)
{
    if (_isGrantScheduled || !_missionIndices.contains(missionIndex))
        return;
    _isGrantScheduled = true;
    GrantNextFrameAsync().Forget();
}

Engine::Task<> ProfileMissionGrantWatcher::GrantNextFrameAsync()
{
    // A false result means the wait was cancelled, perhaps by the destructor, so no member may be
    // touched after it.
    if (!co_await Engine::NextFrame(_pending.Token()).SuppressCancellation())
        co_return;
    // Cleared before granting, so that a score change raised by the grant itself can schedule
    // another run.
    _isGrantScheduled = false;
    if (_granter)
        _granter->GrantAll();
}

void ProfileMissionGrantWatcher::Dispose()
{
    if (_missionScoreModel)
        _missionScoreModel->OnMissionScoreChanged.Unsubscribe(
            this, &ProfileMissionGrantWatcher::HandleMissionScoreChanged);
    _pending.Cancel();
    // A cancelled source stays cancelled; a fresh one lets grants be scheduled after another
    // Initialize.
    _pending = Engine::CancellationSource();
    // The cancelled wait returns before clearing this.
    _isGrantScheduled = false;
}

} // namespace Morvane::Template
