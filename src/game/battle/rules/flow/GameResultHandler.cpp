/*
 * Turns the different triggers that end a match into one guarded end sequence. Event handlers
 * choose the outcome and reason, RequestEndMatch lets the first request through, and
 * EndSequenceAsync then runs the timed steps up to the popup and the enemy clean-up. Derived
 * handlers change the triggers, the delay, the intro or the popup through the virtual methods
 * without touching that order.
 */
#include "game/battle/rules/flow/GameResultHandler.h"

#include "engine/base/Waits.h"
#include "engine/scene/ComponentRegistry.h"
#include "game/battle/rules/flow/IDpmService.h"
#include "game/battle/rules/session/MatchPhaseTracker.h"
#include "game/battle/units/enemies/IEnemyService.h"
#include "game/core/channels/EnemyEventChannel.h"
#include "game/core/channels/PlayerEventChannel.h"
#include "game/core/channels/PopupEventChannel.h"
#include "game/core/channels/ToastEventChannel.h"
#include "game/core/channels/WaveEventChannel.h"
#include "game/core/events/EventHub.h"
#include "game/core/patterns/SceneServiceLocator.h"
#include "game/devtools/BalanceTestMatchSession.h"
#include "game/ui/battle/IInGameResultPopup.h"
#include "game/ui/toolkit/popup/PopupBase.h"

namespace Morvane::Template {
REGISTER_COMPONENT(GameResultHandler);

namespace {

constexpr double EnemyClearDelaySeconds = 1.0;

} // namespace

void GameResultHandler::OnCreate()
{
    if (const Engine::Ref<EventHub> hub = EventHub::Instance()) {
        _waveEventChannel = hub->GetEvent<WaveEventChannel>();
        _enemyEventChannel = hub->GetEvent<EnemyEventChannel>();
        _popupEventChannel = hub->GetEvent<PopupEventChannel>();
        _playerEventChannel = hub->GetEvent<PlayerEventChannel>();
        _toastEventChannel = hub->GetEvent<ToastEventChannel>();
    }
}

void GameResultHandler::OnEnable()
{
    // These flags are static and outlive the scene's handler, so each battle has to reset them or
    // it would start as already ended.
    s_isEnded = false;
    s_pendingReason = EGameEndReason::None;
    RegisterEvent();
    // Every mode lets the player leave, so this stays out of the modes' own triggers.
    if (_playerEventChannel)
        _playerEventChannel->OnForceKill.Subscribe(this, &GameResultHandler::HandleForceKill);
}

void GameResultHandler::OnDisable()
{
    UnRegisterEvent();
    if (_playerEventChannel)
        _playerEventChannel->OnForceKill.Unsubscribe(this, &GameResultHandler::HandleForceKill);
}

void GameResultHandler::RegisterEvent()
{
    if (_waveEventChannel)
        _waveEventChannel->OnStageClear.Subscribe(this, &GameResultHandler::HandleStageClearEvent);
    if (_enemyEventChannel)
        _enemyEventChannel->OnLifeDepleted.Subscribe(this, &GameResultHandler::HandleLifeDepleted);
}

void GameResultHandler::UnRegisterEvent()
{
    if (_waveEventChannel)
        _waveEventChannel->OnStageClear.Unsubscribe(this, &GameResultHandler::HandleStageClearEvent);
    if (_enemyEventChannel)
        _enemyEventChannel->OnLifeDepleted.Unsubscribe(this, &GameResultHandler::HandleLifeDepleted);
}

void GameResultHandler::HandleStageClearEvent(bool isClear)
{
    RequestEndMatch(isClear, isClear ? EGameEndReason::Victory : EGameEndReason::GameConditionLost, true);
}

void GameResultHandler::HandleLifeDepleted()
{
    // The pending reason is used up here, so it explains one depletion only: with ChecksumError
    // set, this loss reports ChecksumError, and without it GameConditionLost.
    const EGameEndReason pending = s_pendingReason;
    s_pendingReason = EGameEndReason::None;
    RequestEndMatch(false, pending != EGameEndReason::None ? pending : EGameEndReason::GameConditionLost, true);
}

void GameResultHandler::HandleForceKill()
{
    // Counts as a loss and skips the intro, though the popup delay still applies.
    RequestEndMatch(false, EGameEndReason::AppForceKill, false);
}

void GameResultHandler::RequestEndMatch(bool isClear, EGameEndReason reason, bool playIntro)
{
    if (BalanceTestMatchSession::IsActive || _isResultHandled)
        return;
    // Set before the sequence starts, so a second trigger during its waits is dropped: a life
    // depletion just after a stage clear leaves the result at Victory.
    _isResultHandled = true;
    s_isEnded = true;
    EndSequenceAsync(isClear, reason, playIntro).Forget();
}

Engine::Task<> GameResultHandler::EndSequenceAsync(bool isClear, EGameEndReason reason, bool playIntro)
{
    // Destroying the handler cancels whichever wait is running; the exception is swallowed below
    // and the remaining steps do not run.
    const Engine::CancellationToken token = DestroyToken();
    try {
        // A mode that defers the phase stays in its current one during the intro; the two checks
        // are opposites, so Result is set once either way.
        if (!DeferResultPhaseUntilAfterIntro())
            MatchPhaseTracker::SetPhase(EMatchPhase::Result);
        // Taken before the first wait, so the popup shows the damage as it stood when the match
        // ended.
        if (SceneServiceLocator* locator = SceneServiceLocator::Instance())
            if (const Engine::Ref<IDpmService> dpm = locator->Get<IDpmService>())
                dpm->CaptureFinalSnapshot();
        if (playIntro)
            co_await PlayResultIntroAsync(token);
        else
            co_await Engine::Delay(ResultPopupDelayMs() / 1000.0, token);
        if (DeferResultPhaseUntilAfterIntro())
            MatchPhaseTracker::SetPhase(EMatchPhase::Result);

        // The battle's notices end with it: one still up (a tap's refusal, a banner held by the result's pause) would
        // stand over the result's first seconds, or for as long as it shows.
        if (_toastEventChannel)
            _toastEventChannel->AllToastClose();
        if (_popupEventChannel) {
            // The popup may open after this handler is gone, so the callback holds its own
            // reference and tests it before use.
            const Engine::Ref<GameResultHandler> self(this);
            _popupEventChannel->RequestPopupOpen(ResultPopupType(),
                Callback<void(Engine::Ref<PopupBase>)>(this,
                    std::function<void(Engine::Ref<PopupBase>)>([self, isClear, reason](Engine::Ref<PopupBase> popup) {
                        if (self)
                            self->OnResultPopupOpened(popup, isClear, reason);
                    })));
        }

        // Unscaled time keeps this wait running even when the game's time scale is zero. It starts
        // when the popup is requested, not when it has opened.
        co_await Engine::DelayUnscaled(EnemyClearDelaySeconds, token);
        if (SceneServiceLocator* locator = SceneServiceLocator::Instance())
            if (const Engine::Ref<IEnemyService> enemies = locator->Get<IEnemyService>())
                enemies->Clear();
    } catch (const Engine::OperationCanceled&) {
    }
}

// The base intro is just the popup delay, 500 ms or 0.5 s by default, so playIntro makes a
// difference only in handlers that override this.
Engine::Task<> GameResultHandler::PlayResultIntroAsync(Engine::CancellationToken token)
{
    co_await Engine::Delay(ResultPopupDelayMs() / 1000.0, token);
}

void GameResultHandler::OnResultPopupOpened(const Engine::Ref<PopupBase>& popup, bool isClear, EGameEndReason reason)
{
    // A popup that does not implement the result interface is left as it is.
    if (auto* result = dynamic_cast<IInGameResultPopup*>(popup.TryGet()))
        result->SetGameResult(isClear, reason);
}

} // namespace Morvane::Template
