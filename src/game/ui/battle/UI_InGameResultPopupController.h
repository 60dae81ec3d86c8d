#pragma once

#include "engine/base/Ref.h"
#include "engine/base/Task.h"
#include "game/backend/api/CXMatchRecords.h"
#include "game/battle/rules/flow/EGameEndReason.h"
#include "game/tables/enums/EDifficultyLevel.h"
#include "game/ui/battle/IInGameResultPopup.h"
#include "game/ui/toolkit/popup/PopupBase.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Engine {
class Node;
class Tween;
namespace UI {
class CanvasGroup;
}
} // namespace Engine

namespace Morvane::Template {

class OpponentReportRequester;
class SceneLoadButton;
class TimeScaleEventChannel;
class ToastEventChannel;
class UI_InGameResultPopupView;
class DifficultyRewardBoxDropRoller;
class DifficultyRewardBoxLimiter;
class DifficultyRewardBoxSetting;
class SpecData_DifficultyRewardBox;
class UI_StageInfo_RewardPanel;
class UserDataManager;

/// The end of a co-op match. From the moment the result arrives it owns the match's end: it freezes the game, settles
/// the outcome (a new account's first lost Normal match counts as cleared), captures the partner, reports the stage
/// to the backend and shows the cleared wave, both players' damage and the wave rewards. Rewards, records and the
/// pending-result journal are written only when the player quits, which returns to the lobby.
class UI_InGameResultPopupController final : public PopupBase, public IInGameResultPopup {
public:
    FIELDS(UI_InGameResultPopupController, _rewardPanel, _view, _sceneLoadButton, _bodyTransform, _fadeCanvasGroup,
        _fadeDuration)

    static constexpr int32_t MAX_ADS_COUNT = 3;

    UI_InGameResultPopupController();
    ~UI_InGameResultPopupController() override;

    void Setup() override { }
    void OnShow() override;
    void OnHide() override;
    void SetGameResult(bool isClear);
    void SetGameResult(bool isClear, EGameEndReason reason) override;

    bool IsClear() const noexcept { return _isClear; }
    int32_t Wave() const noexcept { return _wave; }
    /// The wave ended on when cleared, else the one before it (never below 0).
    int32_t ClearedWave() const noexcept { return _isClear ? _wave : std::max(0, _wave - 1); }

    /// The text key of the line that says why a match was lost, or empty: the player left it, every life was lost, or
    /// the last wave's time ran out with lives still lit (`remainLife` below 0 when the lives are not known).
    static std::string LossReasonKey(bool isClear, EGameEndReason reason, int32_t remainLife);

    /// The stage report's body as the result stands.
    CX::StageClearRequest BuildStageClearRequest() const;

    void HandleQuitButtonClick();
    void HandleAdsButtonClick();
    void HandleAdsCompleted();
    void HandleAdsFailed() { }
    void LimitRewardBoxes();
    void SendStageEvent() const;
    void HandleReportButtonClick();
    void HandleShowAdsCountChanged();

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void CaptureOpponent();
    void EndNetworkSession();
    void BindResult();
    void UpdateDamageShare();
    void InitializeReward(bool isAds);
    void RefreshAdsButton();
    void SendStageClearReport();
    void SaveResult();
    void OnFadeComplete();
    Engine::Task<> QuitAsync();
    /// Whether the partner can be reported as away: there is one to name, and the player did not leave himself.
    bool CanReport() const;
    Engine::Task<> ReportAsync();
    static Engine::Task<> DisconnectRelayAsync();

    Engine::Ref<UI_StageInfo_RewardPanel> _rewardPanel;
    Engine::Ref<UI_InGameResultPopupView> _view;
    Engine::Ref<SceneLoadButton> _sceneLoadButton;
    Engine::Ref<Engine::Node> _bodyTransform;
    Engine::Ref<Engine::UI::CanvasGroup> _fadeCanvasGroup;
    float _fadeDuration = 0.4f; // seconds, unscaled

    Engine::Ref<ToastEventChannel> _toastEventChannel;
    Engine::Ref<TimeScaleEventChannel> _timeScaleEventChannel;
    Engine::Ref<UserDataManager> _userDataManager;
    Engine::Ref<Engine::Tween> _fadeTween;
    EDifficultyLevel _difficulty = EDifficultyLevel::None;
    int32_t _wave = 0;
    bool _isClear = false;
    EGameEndReason _endReason = EGameEndReason::None;
    bool _hasPendingViewBind = false;
    bool _clearReportSent = false;
    bool _isBotMatch = false;
    bool _isFriendMatch = false;
    int32_t _remainLife = -1;
    int32_t _maxLife = -1;
    bool _adsRewardGranted = false;
    bool _hasRewards = false;
    // The daily box limit's setting, as the lobby keeps it for the results it settles.
    Engine::Owned<DifficultyRewardBoxSetting> _difficultyRewardBoxSetting;
    // What the reward panel shows of the difficulty boxes: none past today's limit, only those that dropped, and
    // never doubled by the ad.
    std::shared_ptr<SpecData_DifficultyRewardBox> _boxSpec;
    std::unique_ptr<DifficultyRewardBoxLimiter> _boxLimiter;
    std::unique_ptr<DifficultyRewardBoxDropRoller> _boxDropRoller;
    Engine::Owned<OpponentReportRequester> _reportRequester;
    bool _reportSent = false;
};

} // namespace Morvane::Template
