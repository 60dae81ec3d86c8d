#pragma once

#include "game/battle/rules/flow/GameResultHandler.h"

namespace Morvane::Template {

class UI_PvPSpectateView;

/// The end of a PvP match: the PvP flow ends it with the local player's win or loss, and the Result phase begins
/// only after the intro. Stage clear is no PvP signal; a life depletion is acted on only when a reason is pending,
/// which is how a confirmed desync ends the match.
class PvpGameResultHandler final : public GameResultHandler {
    FIELDS(PvpGameResultHandler, _spectateView, _countdownSeconds)

protected:
    EPopupType ResultPopupType() const override { return EPopupType::Popup_InGamePvPResult; }
    bool DeferResultPhaseUntilAfterIntro() const override { return true; }
    void RegisterEvent() override;
    void UnRegisterEvent() override;
    /// Counts the result down on the spectate overlay, one real second a number, and takes the overlay down; the
    /// Result phase follows it.
    Engine::Task<> PlayResultIntroAsync(Engine::CancellationToken token) override;

private:
    void HandlePendingLifeDepleted();

    Engine::Ref<UI_PvPSpectateView> _spectateView; // may be missing
    int32_t _countdownSeconds = 3;
};

} // namespace Morvane::Template
