#pragma once

#include "engine/base/CancellationSource.h"
#include "engine/base/Ref.h"
#include "engine/base/Task.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/Component.h"
#include "game/battle/rules/flow/EGameEndReason.h"
#include "game/ui/toolkit/EPopupType.h"

#include <cstdint>

namespace Morvane::Template {

class EnemyEventChannel;
class PlayerEventChannel;
class PopupBase;
class PopupEventChannel;
class ToastEventChannel;
class WaveEventChannel;

/// The one end of every match: stage clear, lives lost, a dungeon or PvP flow ending, leaving PvP spectating, a
/// confirmed desync, the player leaving the battle (lost, `AppForceKill`) or a rejoin into a match that is over. Runs
/// once per match: marks the match ended, moves the phase to Result, takes the final damage snapshot, plays a short
/// intro, closes the battle's toasts and opens the mode's result popup with the outcome, and a real second later
/// removes the remaining enemies. The battle scene holds exactly one handler, of the class that suits the mode.
class GameResultHandler : public Engine::Component {
    FIELDS(GameResultHandler)

public:
    /// Starts the end sequence, fire-and-forget. Ignored in the balance-test sandbox and after the first time.
    void RequestEndMatch(bool isClear, EGameEndReason reason, bool playIntro);
    void HandleStageClear(bool isClear, EGameEndReason reason, bool playIntro)
    {
        RequestEndMatch(isClear, reason, playIntro);
    }

    /// From the first moment of the end sequence until the next battle scene's handler is enabled. Units, skills
    /// and the HUD stop acting while it is set.
    static bool IsEnded() noexcept { return s_isEnded; }
    /// The reason that the next life depletion ends the match with; the desync popup sets ChecksumError.
    static void SetPendingEndReason(EGameEndReason reason) noexcept { s_pendingReason = reason; }
    static EGameEndReason PendingEndReason() noexcept { return s_pendingReason; }

    bool IsResultHandled() const noexcept { return _isResultHandled; }

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

    virtual EPopupType ResultPopupType() const { return EPopupType::Popup_InGameResult; }
    virtual int32_t ResultPopupDelayMs() const { return 500; }
    virtual bool DeferResultPhaseUntilAfterIntro() const { return false; }
    virtual void RegisterEvent();
    virtual void UnRegisterEvent();
    virtual Engine::Task<> PlayResultIntroAsync(Engine::CancellationToken token);
    virtual void OnResultPopupOpened(const Engine::Ref<PopupBase>& popup, bool isClear, EGameEndReason reason);

    void HandleStageClearEvent(bool isClear);
    void HandleLifeDepleted();
    void HandleForceKill();

    Engine::Ref<WaveEventChannel> _waveEventChannel;
    Engine::Ref<EnemyEventChannel> _enemyEventChannel;
    Engine::Ref<PopupEventChannel> _popupEventChannel;
    Engine::Ref<PlayerEventChannel> _playerEventChannel;
    Engine::Ref<ToastEventChannel> _toastEventChannel;
    bool _isResultHandled = false;

    static inline bool s_isEnded = false;
    static inline EGameEndReason s_pendingReason = EGameEndReason::None;

private:
    Engine::Task<> EndSequenceAsync(bool isClear, EGameEndReason reason, bool playIntro);
};

} // namespace Morvane::Template
