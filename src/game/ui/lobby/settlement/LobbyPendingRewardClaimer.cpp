#include "game/ui/lobby/settlement/LobbyPendingRewardClaimer.h"

#include "game/battle/rules/match/EMatchType.h"
#include "game/core/RLog.h"
#include "game/core/patterns/GlobalServiceLocator.h"
#include "game/player/UserDataManager.h"
#include "game/player/journals/PaidResultJournal.h"
#include "game/player/journals/UserNetworkSessionModel.h"
#include "game/player/journals/UserPendingResultModel.h"
#include "game/player/models/UserInGameRecordModel.h"
#include "game/services/IRewardService.h"
#include "game/services/missions/IMissionService.h"
#include "game/tables/SpecDataManager.h"
#include "game/tables/stage/SpecData_DifficultyRewardBox.h"
#include "game/tables/stage/SpecData_WaveSpawn.h"

#include <fmt/format.h>

namespace Morvane::Template {

LobbyPendingRewardClaimer::LobbyPendingRewardClaimer(Engine::Ref<UserDataManager> userDataManager,
    SpecDataManager& specDataManager, Engine::Ref<IRewardService> rewardService,
    Engine::Ref<DifficultyRewardBoxSetting> setting)
    : _userDataManager(userDataManager)
    , _rewardService(rewardService)
    , _waveCapCalculator(specDataManager.GetSpecData<SpecData_WaveSpawn>())
    , _rewardBuilder(specDataManager, rewardService,
          DifficultyRewardBoxLimiter(specDataManager.GetSpecData<SpecData_DifficultyRewardBox>(),
              userDataManager ? userDataManager->UserLobbyRewardModel() : Engine::Ref<UserLobbyRewardModel> {},
              setting),
          DifficultyRewardBoxDropRoller(specDataManager.GetSpecData<SpecData_DifficultyRewardBox>(), setting))
    , _recordUpdater(userDataManager)
    , _serverReporter(userDataManager)
{
}

void LobbyPendingRewardClaimer::TryClaim(Engine::CancellationToken cancellation)
{
    if (!_userDataManager || _lobbyLoaded->IsPending())
        return;
    const auto result = _userDataManager->UserPendingResultModel();
    if (!result || !result->HasPending())
        return;
    // A match that can still be rejoined keeps its journal for a later lobby entry.
    if (const auto session = _userDataManager->UserNetworkSessionModel(); session && session->HasPendingSession())
        return;
    _lobbyLoaded->Start({ this, &LobbyPendingRewardClaimer::Claim }, cancellation);
}

void LobbyPendingRewardClaimer::Claim()
{
    try {
        ClaimUnguarded();
    } catch (const std::exception& error) {
        RLog::LogError(
            fmt::format("[PendingResult] 소급 지급 실패(보상 유실 가능): {}", error.what()), "PendingResult");
    }
}

void LobbyPendingRewardClaimer::ClaimUnguarded()
{
    const auto result
        = _userDataManager ? _userDataManager->UserPendingResultModel() : Engine::Ref<UserPendingResultModel> {};
    if (!result || !result->HasPending())
        return;
    if (PaidResultJournal::IsPaid(*_userDataManager)) {
        // Paid already, by its result screen or by an earlier entry, and the journal waits for that pay to be
        // uploaded.
        PaidResultJournal::ForgetOnceSavedAsync(_userDataManager).Forget();
        return;
    }
    if ((result->MatchType() == static_cast<int>(EMatchType::PvP) ? result->PvpRank() : result->Wave()) < 1) {
        result->Clear();
        return;
    }
    const Match match { result->MatchType() == static_cast<int>(EMatchType::PvP), result->Wave(), result->Difficulty(),
        result->EnergyMultiplier(), result->PvpRank(), result->IsBotMatch(), result->ServerReported(),
        result->MatchStartServerTicks(), result->SavedServerTicks(), result->AdsRewardGranted() };
    // Marked paid before anything is granted, so that it is paid at most once, and kept until the pay is uploaded,
    // so that a stop before the upload does not lose it: the restart's lobby pays it again when the mark, which goes
    // up with the pay, did not reach the backend.
    const bool kept = PaidResultJournal::MarkPaid(_userDataManager);
    if (kept)
        result->MarkServerReported();
    Grant(match);
    if (kept)
        PaidResultJournal::ForgetOnceSavedAsync(_userDataManager).Forget();
}

void LobbyPendingRewardClaimer::Grant(const Match& match)
{
    if (_rewardService)
        _rewardService->Clear();
    if (match.isPvp) {
        const int rank = match.rank;
        const std::optional<int64_t> score = _rewardBuilder.AccumulatePvp(rank);
        if (score && _rewardService)
            _rewardService->SaveAndShow(PvpReasonPrefix + std::to_string(rank), true, __FILE__);
        if (rank == 1)
            if (const auto missions = GlobalServiceLocator::Instance().Get<IMissionService>())
                missions->NotifyAchievement(EAchievementEvent::PvPFirstPlace, 0);
        if (!match.serverReported && !match.isBotMatch)
            _serverReporter.ReportPvp(score.value_or(0));
        return;
    }
    const int difficulty = match.difficulty;
    const int wave = _waveCapCalculator.Cap(match.wave, difficulty, match.matchStartTicks, match.savedTicks);
    // The result screen's ad, watched before the game stopped, doubles the pay as it would have on the quit.
    const float bonusRate = match.adsRewardGranted ? AdsBonusRate : 1.0f;
    // The ad is spent too: the day's count that it raised goes up with the pay unless the backend holds it already.
    if (match.adsRewardGranted)
        if (const auto records = _userDataManager->UserInGameRecordModel())
            records->RecountShowAds(match.matchStartTicks, Engine::DateTime::FromUtcTicks(match.savedTicks));
    if (_rewardBuilder.AccumulateCoop(wave, difficulty, match.energyMultiplier, bonusRate) && _rewardService)
        _rewardService->SaveAndShow(CoopReasonPrefix + std::to_string(wave), true, __FILE__);
    _recordUpdater.UpdateCoopRecord(wave, difficulty);
    if (!match.serverReported)
        _serverReporter.ReportCoop(wave, difficulty, match.isBotMatch);
}

void LobbyPendingRewardClaimer::Dispose()
{
    _lobbyLoaded->Cancel();
}

} // namespace Morvane::Template
