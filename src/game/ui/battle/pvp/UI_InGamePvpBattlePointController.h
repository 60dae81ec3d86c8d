#pragma once

#include "engine/base/Ref.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/Component.h"
#include "game/battle/rules/pvp/PvpBattlePointService.h"

#include <array>
#include <cstdint>
#include <optional>

namespace Morvane::Template {

class ITextureService;

class PopupEventChannel;
class PvpBattlePointTargetSpawner;
class ToastEventChannel;
class UI_MenuBoardController;
class UI_InGamePvpBattlePointView;
class UserInGameModel;

/// Writes the actions' icons, names, costs and usability into the view, re-reading costs and usability only where
/// they changed.
class PvpBattlePointButtonPresenter final {
public:
    static constexpr const char* BuffFrameKey = "ui_ingame_frame_list slot 2";
    static constexpr const char* DebuffFrameKey = "ui_ingame_frame_list slot_pvp";

    PvpBattlePointButtonPresenter(const PvpBattlePointService& service, Engine::Ref<UI_InGamePvpBattlePointView> view,
        Engine::Ref<ITextureService> textureService);
    /// Until it succeeds once; an action without a row stops it there.
    void BindActionInfo();
    void Refresh(bool force);

private:
    const PvpBattlePointService& _service;
    Engine::Ref<UI_InGamePvpBattlePointView> _view;
    Engine::Ref<ITextureService> _textureService;
    std::array<int, 4> _cachedCosts {};
    std::array<bool, 4> _cachedUsable {};
    bool _infoBound = false;
};

/// The duel HUD's battle points: the balance, and behind a button the four actions. The stun of the own lane is cast
/// at once; an attack switches to lane targeting, with markers over every lane it may strike. A menu of the board
/// (bounty, heroes, upgrades, gambles) opens over the column the button stands in: while one is open the button steps
/// aside and its actions close, as the HUD's other badges in that column lie under the menu.
class UI_InGamePvpBattlePointController final : public Engine::Component {
    FIELDS(UI_InGamePvpBattlePointController, _view, _targetSpawner)

public:
    static constexpr float ButtonRefreshInterval = 0.1f; // seconds, real time

    void UpdateAll();
    void ResetPanelState();
    void CancelTargeting();
    void BeginTargeting(int actionIdx);
    void RefreshTargets();
    void EnsureTargetSpawnerReady();
    void HandlePvpBattlePointChanged(const int64_t& points);
    void HandlePvpBattlePointGained(const int64_t& amount);
    void HandleBuffButtonClicked();
    void HandleActionButtonClicked(const int& actionIdx);
    void HandleTargetCancelClicked();
    void HandleLaneSelected(const int& lane);
    void HandleMenuStateChanged(const int& activeIndex);

    int PendingActionIdx() const noexcept { return _pendingActionIdx; }

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate() override;

private:
    void ClosePanel();

    Engine::Ref<UI_InGamePvpBattlePointView> _view;
    Engine::Ref<PvpBattlePointTargetSpawner> _targetSpawner;
    Engine::Ref<UserInGameModel> _userInGameModel;
    std::optional<PvpBattlePointService> _battlePointService;
    std::optional<PvpBattlePointButtonPresenter> _buttonPresenter;
    Engine::Ref<ToastEventChannel> _toastEventChannel;
    Engine::Ref<PopupEventChannel> _popupEventChannel;
    Engine::Ref<UI_MenuBoardController> _menuBoard; // the battle HUD's, in the same scene; none without one
    int _pendingActionIdx = -1;
    bool _targetSpawnerReady = false;
    float _buttonRefreshTimer = 0;
};

} // namespace Morvane::Template
