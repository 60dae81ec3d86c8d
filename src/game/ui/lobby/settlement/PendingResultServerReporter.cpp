/*
 * Builds a stage-clear or a PvP-clear request from the values a caller passes, adds the player's
 * looks through one shared template and hands it to the backend API without waiting for an answer.
 */
#include "game/ui/lobby/settlement/PendingResultServerReporter.h"

#include "game/backend/api/CX.h"
#include "game/player/profile/PlayerLooks.h"

namespace Morvane::Template {

namespace {

/// The looks and level both reports carry.
template <typename Request> void FillPlayer(Request& request, const UserDataManager* userData)
{
    // Without player data the report still goes out, just without the looks.
    if (!userData)
        return;
    FillPlayerLooks(request, *userData);
    request.snapshot_version = 0;
}

} // namespace

PendingResultServerReporter::PendingResultServerReporter(Engine::Ref<UserDataManager> userDataManager)
    : _userDataManager(std::move(userDataManager))
{
}

void PendingResultServerReporter::ReportCoop(int wave, int difficulty, bool isBotMatch)
{
    CX::StageClearRequest request;
    request.is_bot_match = isBotMatch;
    request.difficulty = difficulty;
    request.current_wave = wave;
    // The caller passes only wave, difficulty and the bot flag, so the other figures go out as
    // zero and the run as not cleared, whatever the wave.
    request.photon_ping_ms = 0;
    request.total_coin_gained = 0;
    request.spell_summon_count = 0;
    request.is_clear = false;
    FillPlayer(request, _userDataManager.TryGet());
    CX::Stage::Clear(std::move(request)).Forget();
}

void PendingResultServerReporter::ReportPvp(int64_t score)
{
    CX::PvpClearRequest request;
    request.score = score;
    FillPlayer(request, _userDataManager.TryGet());
    CX::Pvp::Clear(std::move(request)).Forget();
}

} // namespace Morvane::Template
