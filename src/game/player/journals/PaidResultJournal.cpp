#include "game/player/journals/PaidResultJournal.h"

#include "game/core/RLog.h"
#include "game/player/UserDataManager.h"
#include "game/player/journals/UserPendingResultModel.h"
#include "game/player/models/UserInGameRecordModel.h"

#include <fmt/format.h>

namespace Morvane::Template {

void PaidResultJournal::Settle(const Engine::Ref<UserDataManager>& userData)
{
    if (MarkPaid(userData))
        ForgetOnceSavedAsync(userData).Forget();
}

bool PaidResultJournal::MarkPaid(const Engine::Ref<UserDataManager>& userData)
{
    const auto pending = userData ? userData->UserPendingResultModel() : Engine::Ref<UserPendingResultModel> {};
    if (!pending || !pending->HasPending())
        return false;
    const auto records = userData->UserInGameRecordModel();
    if (!records || pending->MatchStartServerTicks() < 1) {
        pending->Clear();
        return false;
    }
    records->MarkMatchSettled(pending->MatchStartServerTicks(), pending->SavedServerTicks());
    return true;
}

bool PaidResultJournal::IsPaid(const UserDataManager& userData)
{
    const auto pending = userData.UserPendingResultModel();
    const auto records = userData.UserInGameRecordModel();
    return pending && records && pending->HasPending()
        && records->IsMatchSettled(pending->MatchStartServerTicks(), pending->SavedServerTicks());
}

Engine::Task<> PaidResultJournal::ForgetOnceSavedAsync(Engine::Ref<UserDataManager> userData)
{
    if (!userData || !IsPaid(*userData))
        co_return;
    const auto pending = userData->UserPendingResultModel();
    const int64_t startTicks = pending->MatchStartServerTicks();
    const int64_t savedTicks = pending->SavedServerTicks();
    bool uploaded = false;
    try {
        uploaded = co_await userData->ForceServerSaveAsync(false);
    } catch (const std::exception& error) {
        RLog::LogError(
            fmt::format("[PendingResult] Uploading the result's reward failed: {}", error.what()), "PendingResult");
    }
    // Until the pay is up, a stop would lose it with the memory: the journal stays for the restart's lobby to pay,
    // and the lobby's next entry tries again.
    if (!uploaded || !userData || !pending)
        co_return;
    // The next match may have begun its own journal while the upload ran.
    if (pending->HasPending() && pending->MatchStartServerTicks() == startTicks
        && pending->SavedServerTicks() == savedTicks)
        pending->Clear();
}

} // namespace Morvane::Template
