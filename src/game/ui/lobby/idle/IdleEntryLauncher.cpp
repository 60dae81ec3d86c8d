/*
 * Runs the entry in two stages: a season request whose result decides, then a switch to idle play
 * that ends in a scene load. EnterAsync holds a flag for the whole wait and drops it on every
 * outcome except an open season, so a refused or failed attempt can be repeated. Enter rebuilds
 * the shared match state in a fixed order before it requests the scene. Refusals go out through
 * the toast channel; the settling one also needs a callback, because its text is composed here and
 * handed to the toast once that is shown.
 */
#include "game/ui/lobby/idle/IdleEntryLauncher.h"

#include "game/battle/bots/BotMatchSession.h"
#include "game/battle/rules/match/DungeonMatchSession.h"
#include "game/battle/rules/match/IdleMatchSession.h"
#include "game/battle/rules/match/PvpMatchSession.h"
#include "game/core/channels/SceneEventChannel.h"
#include "game/core/channels/ToastEventChannel.h"
#include "game/core/events/EventHub.h"
#include "game/core/localize/GameText.h"
#include "game/core/patterns/GlobalServiceLocator.h"
#include "game/devtools/BalanceTestMatchSession.h"
#include "game/idle/IIdleInGameUpgradeService.h"
#include "game/idle/IIdleSeasonService.h"
#include "game/idle/IIdleStartCurrencyGranter.h"
#include "game/matchmaking/PhotonMatchSession.h"
#include "game/player/UserDataManager.h"
#include "game/player/models/UserInGameModel.h"
#include "game/tutorial/TutorialMatchSession.h"
#include "game/ui/toolkit/EToastType.h"
#include "game/ui/toolkit/toast/UI_DefaultToastController.h"

#include <algorithm>
#include <fmt/format.h>

namespace Morvane::Template {

namespace {

constexpr int64_t MinutesPerHour = 60;

// Gives null when there is no event hub, so callers test the result and a refusal is then dropped
// silently.
Engine::Ref<ToastEventChannel> Toasts()
{
    const Engine::Ref<EventHub> hub = EventHub::Instance();
    return hub ? hub->GetEvent<ToastEventChannel>() : nullptr;
}

void RequestRefusal(const char* key)
{
    if (const Engine::Ref<ToastEventChannel> toasts = Toasts())
        toasts->RequestToastOpen(EToastType::Toast_Negative, key, {});
}

} // namespace

Engine::Task<> IdleEntryLauncher::EnterAsync(Engine::CancellationToken cancellation)
{
    if (_isEntering)
        co_return;
    // Set before the first suspension, so a second tap that arrives while the season is loading
    // finds it and returns.
    _isEntering = true;
    const auto seasons = GlobalServiceLocator::Instance().Get<IIdleSeasonService>();
    // Starting from Failed makes a missing season service end in the "unavailable" toast, like a
    // failed load.
    EIdleSeasonLoadResult result = EIdleSeasonLoadResult::Failed;
    try {
        if (seasons)
            result = co_await seasons->LoadAsync(cancellation);
    } catch (const Engine::OperationCanceled&) {
        _isEntering = false;
        co_return;
    } catch (...) {
        // A backend call that threw leaves the entry to be tried again.
        _isEntering = false;
        throw;
    }
    if (result == EIdleSeasonLoadResult::Open) {
        // The flag stays set: the scene changes.
        Enter();
        co_return;
    }
    _isEntering = false;
    // Settling can only have come from LoadAsync, so the service is known to be present here.
    if (result == EIdleSeasonLoadResult::Settling)
        ShowSettlingToast(seasons->NextSeasonStartRemain());
    else if (result == EIdleSeasonLoadResult::Maintenance)
        RequestRefusal(TOAST_KEY_MAINTENANCE);
    else
        RequestRefusal(TOAST_KEY_SEASON_UNAVAILABLE);
}

void IdleEntryLauncher::Enter()
{
    // The other match kinds are cleared before the idle one is set, so no session left from an
    // earlier match is still set when the battle scene loads.
    BotMatchSession::Clear();
    PhotonMatchSession::Clear();
    TutorialMatchSession::Clear();
    PvpMatchSession::Clear();
    DungeonMatchSession::Clear();
    BalanceTestMatchSession::IsActive = false;
    IdleMatchSession::SetActive();
    GlobalServiceLocator& services = GlobalServiceLocator::Instance();
    if (const auto granter = services.Get<IIdleStartCurrencyGranter>())
        granter->GrantIfNeeded();
    const auto userData = services.Get<UserDataManager>();
    // The reset comes before the upgrade levels are applied: both work on the in-game model, and
    // the other way round the reset could undo the levels.
    if (const Engine::Ref<UserInGameModel> inGame = userData ? userData->UserInGameModel() : nullptr)
        ResetDataKeepingDifficulty(*inGame);
    if (const auto upgrades = services.Get<IIdleInGameUpgradeService>())
        upgrades->ApplyLevelsToInGameModel();
    const Engine::Ref<EventHub> hub = EventHub::Instance();
    if (const auto scenes = hub ? hub->GetEvent<SceneEventChannel>() : nullptr)
        scenes->RequestLoadSceneTransition(SCENE_GAME);
}

std::string IdleEntryLauncher::SettlingText(Engine::Ticks remaining)
{
    // Rounds up, then holds at one minute, so a zero or negative wait still reads as 0 hours 1
    // minute. A wait of 7,261 seconds becomes 122 minutes, shown as 2 hours and 2 minutes.
    const auto minutes = std::max<int64_t>(1, std::chrono::ceil<std::chrono::minutes>(remaining).count());
    // The key doubles as its own fallback, so the toast has some text even without a translation.
    const std::string format = GameText::Or(TOAST_KEY_SEASON_SETTLING, TOAST_KEY_SEASON_SETTLING);
    try {
        return fmt::format(fmt::runtime(format), minutes / MinutesPerHour, minutes % MinutesPerHour);
    } catch (const fmt::format_error&) {
        // A translation with broken placeholders is shown unformatted instead of letting the
        // exception out of the toast call.
        return format;
    }
}

void IdleEntryLauncher::ShowSettlingToast(Engine::Ticks remaining)
{
    // Kept in a member because the toast's callback reads it later, when this call's locals may be
    // gone.
    _settlingText = SettlingText(remaining);
    if (const Engine::Ref<ToastEventChannel> toasts = Toasts())
        toasts->RequestToastOpen(EToastType::Toast_Negative, _settlingText,
            Callback<void(Engine::Ref<ToastBase>)>(this, &IdleEntryLauncher::HandleSettlingToastShown));
}

void IdleEntryLauncher::HandleSettlingToastShown(Engine::Ref<ToastBase> toast)
{
    // A toast of another type fails the cast and keeps the text it was opened with.
    if (auto* message = dynamic_cast<UI_DefaultToastController*>(toast.TryGet()))
        message->SetMsg(_settlingText);
}

} // namespace Morvane::Template
