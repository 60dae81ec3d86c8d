#pragma once

#include "engine/base/Ref.h"
#include "engine/base/Task.h"
#include "game/battle/rules/pvp/PvpResultRankRowBuilder.h"
#include "game/ui/battle/IInGameResultPopup.h"
#include "game/ui/toolkit/popup/PopupBase.h"

#include <cstdint>
#include <optional>

namespace CX {
struct PvpClearRequest;
}

namespace Morvane::Template {

class IRewardService;
class SceneLoadButton;
class TimeScaleEventChannel;
class ToastEventChannel;
class UI_PvpResultPopupView;
class UserDataManager;

/// The whole duel settlement on this client: reads the local lane's final rank from the simulation, stages that
/// rank's rewards, shows the wave, the season score before the match, the points gained and the four lanes in rank
/// order, sends the clear report; on Quit saves the rewards, ends the match's session flags and goes to the lobby.
class UI_PvpResultPopupController final : public PopupBase, public IInGameResultPopup {
    FIELDS(UI_PvpResultPopupController, _view, _sceneLoadButton)

public:
    void Setup() override { }
    void SetGameResult(bool isClear) { SetGameResult(isClear, EGameEndReason::None); }
    /// The outcome comes from the simulation; the flag and the reason are not read.
    void SetGameResult(bool isClear, EGameEndReason reason) override;
    void HandleQuit();

    int MyRank() const noexcept { return _myRank; }
    /// Ranks 1 to 3 succeed; 4 and an unreadable rank (0) fail.
    static bool IsSuccessRank(int rank) { return rank >= 1 && rank <= 3; }
    /// The clear report's body; the action log only with a recorder, the chat only for the room's master.
    CX::PvpClearRequest BuildClearRequest(int64_t score) const;

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void SendPvpClearToServer(int64_t score);
    Engine::Task<> SendClearAsync(CX::PvpClearRequest request);
    Engine::Task<> DisconnectAsync();

    Engine::Ref<UI_PvpResultPopupView> _view;
    Engine::Ref<SceneLoadButton> _sceneLoadButton;
    Engine::Ref<UserDataManager> _userDataManager;
    Engine::Ref<IRewardService> _rewardService;
    Engine::Ref<TimeScaleEventChannel> _timeScaleEventChannel;
    Engine::Ref<ToastEventChannel> _toastEventChannel;
    std::optional<PvpResultRankRowBuilder> _rankRowBuilder;
    int _myRank = 0;
};

} // namespace Morvane::Template
