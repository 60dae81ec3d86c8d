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
/// report the match never sent. The journal is marked paid before anything is granted, so it is settled at most once,
/// and forgotten once the pay is uploaded, so a stop before the upload does not lose it.
class LobbyPendingRewardClaimer final : public Engine::Object {
public:
    static constexpr const char* CoopReasonPrefix = "PendingResultCoop_W";
    static constexpr const char* PvpReasonPrefix = "PendingResultPvp_R";
    /// The result screen's reward ad doubles the rewards.
    static constexpr float AdsBonusRate = 2.0f;
    LobbyPendingRewardClaimer(Engine::Ref<UserDataManager> userDataManager, SpecDataManager& specDataManager,
        Engine::Ref<IRewardService> rewardService, Engine::Ref<DifficultyRewardBoxSetting> setting);

    /// The token ends with the lobby's initialiser.
    void TryClaim(Engine::CancellationToken cancellation);
    void Dispose();
    bool IsPending() const { return _lobbyLoaded->IsPending(); }

private:
    /// What the journal held when it was claimed.
    struct Match {
        bool isPvp;
        int wave;
        int difficulty;
        int energyMultiplier;
        int rank;
        bool isBotMatch;
        bool serverReported;
        int64_t matchStartTicks;
        int64_t savedTicks;
        bool adsRewardGranted;
    };

    void Claim();
    void ClaimUnguarded();
    void Grant(const Match& match);

    Engine::Ref<UserDataManager> _userDataManager;
    Engine::Ref<IRewardService> _rewardService;
    PendingResultWaveCapCalculator _waveCapCalculator;
    PendingResultRewardBuilder _rewardBuilder;
    PendingResultRecordUpdater _recordUpdater;
    PendingResultServerReporter _serverReporter;
    Engine::Owned<LobbyLoadWait> _lobbyLoaded = Engine::New<LobbyLoadWait>();
};

} // namespace Morvane::Template
