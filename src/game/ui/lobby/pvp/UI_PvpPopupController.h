#pragma once

#include "engine/base/Ref.h"
#include "engine/base/Task.h"
#include "game/tables/SpecRow.h"
#include "game/ui/lobby/pvp/PvPRankTierResolver.h"
#include "game/ui/lobby/pvp/PvPSeasonEntryGate.h"
#include "game/ui/lobby/pvp/PvPSeasonRefreshGate.h"
#include "game/ui/toolkit/popup/PopupBase.h"

#include <memory>
#include <optional>

namespace CX {
struct PvpGetRankResponse;
}

namespace Morvane::Template {

class IPvPSeasonService;
class PhotonMatchingService;
class SceneEventChannel;
class TimeEventChannel;
class ToastEventChannel;
class UI_MatchingPopupController;
class UI_PvPPanelView;
class UserDataManager;
struct DungeonData;

/// The lobby's PvP popup: the current season with its time left, the player's season score and rank, the entry
/// cost, and the start of a four-lane match. A start passes the season gates, the entry cost and the backend's
/// maintenance check, then matches on the relay behind the matching popup; the fee is charged only once matched.
class UI_PvpPopupController final : public PopupBase {
    FIELDS(UI_PvpPopupController, _pvpPanelView)

public:
    static constexpr const char* SCENE_GAME = "3_Game";
    static constexpr const char* TOAST_KEY_NOT_ENOUGH = "toast_not_enough_currency";
    static constexpr const char* TOAST_KEY_MATCH_FAILED = "toast_matching_failed";

    void Setup() override;
    /// A rank fetched before the popup opened; nothing for none.
    void SetPreloadedRank(const std::optional<CX::PvpGetRankResponse>& data);

    void HandleGameStartClicked();

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    Engine::Task<> FetchRankWhenOpenedAsync();
    void ApplyRank(const CX::PvpGetRankResponse& data);
    Engine::Task<> StartWithMaintenanceCheckAsync();
    void StartMatching();
    void HandleMatchingPopupOpened(Engine::Ref<PopupBase> popup);
    void HandleMatchingPopupClosed();
    void HandleMatchCompleteStarted();
    void HandleMatchingSuccess();
    void HandleMatchingFailed(const std::string& error);
    void HandleMatchingCancelled();
    void HandleMinuteChanged(const Engine::DateTime& now);
    void HookMatchingEvents();
    void UnhookMatchingEvents();
    void RequestToast(const char* key) const;

    Engine::Ref<UI_PvPPanelView> _pvpPanelView;

    Engine::Ref<UserDataManager> _userDataManager;
    Engine::Ref<ToastEventChannel> _toastEventChannel;
    Engine::Ref<SceneEventChannel> _sceneEventChannel;
    Engine::Ref<TimeEventChannel> _timeEventChannel;
    Engine::Ref<IPvPSeasonService> _seasonService;
    SpecRow<DungeonData> _pvpDungeonData;
    std::optional<PvPSeasonRefreshGate> _seasonGate;
    std::optional<PvPRankTierResolver> _tierResolver;
    PvPSeasonEntryGate _entryGate;
    Engine::Ref<PhotonMatchingService> _matchingService;
    Engine::Ref<UI_MatchingPopupController> _matchingPopup;
    bool _rankApplied = false;
    bool _isStartChecking = false;
    bool _isMatchCompleting = false;
};

} // namespace Morvane::Template
