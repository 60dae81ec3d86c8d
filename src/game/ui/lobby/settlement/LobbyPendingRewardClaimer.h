#pragma once

#include "engine/base/CancellationSource.h"
#include "engine/base/Object.h"
#include "engine/base/Ref.h"
#include "engine/base/Task.h"
#include "game/ui/lobby/settlement/LobbyLoadWait.h"
#include "game/ui/lobby/settlement/PendingResultRecordUpdater.h"
#include "game/ui/lobby/settlement/PendingResultRewardBuilder.h"
#include "game/ui/lobby/settlement/PendingResultServerReporter.h"
#include "game/ui/lobby/settlement/PendingResultWaveCapCalculator.h"

namespace Morvane::Template {

class DifficultyRewardBoxSetting;
class IRewardService;
class SpecDataManager;
class UserDataManager;

/// Grants, once the lobby has loaded, what a match cut short had earned by its last saved progress: the rewards of
/// the wave reached (capped by the time that passed) or of the PvP placing, the stage record, and the backend
/// report the match never sent. The journal is cleared before anything is granted, so it is settled at most once.
class LobbyPendingRewardClaimer final : public Engine::Object {
public:
    static constexpr const char* CoopReasonPrefix = "PendingResultCoop_W";
    static constexpr const char* PvpReasonPrefix = "PendingResultPvp_R";
    LobbyPendingRewardClaimer(Engine::Ref<UserDataManager> userDataManager, SpecDataManager& specDataManager,
        Engine::Ref<IRewardService> rewardService, Engine::Ref<DifficultyRewardBoxSetting> setting);

    /// The token ends with the lobby's initialiser.
    void TryClaim(Engine::CancellationToken cancellation);
    void Dispose();
    bool IsPending() const { return _lobbyLoaded->IsPending(); }

private:
    void Claim();
    void ClaimUnguarded();

    Engine::Ref<UserDataManager> _userDataManager;
    Engine::Ref<IRewardService> _rewardService;
    PendingResultWaveCapCalculator _waveCapCalculator;
    PendingResultRewardBuilder _rewardBuilder;
    PendingResultRecordUpdater _recordUpdater;
    PendingResultServerReporter _serverReporter;
    Engine::Owned<LobbyLoadWait> _lobbyLoaded = Engine::New<LobbyLoadWait>();
};

} // namespace Morvane::Template
