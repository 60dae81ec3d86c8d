#pragma once

#include "engine/base/Object.h"
#include "engine/base/Ref.h"
#include "game/backend/account/INoticeAlertService.h"
#include "game/backend/account/ServerNotice.h"

#include <optional>
#include <set>
#include <string>
#include <vector>

namespace Morvane::Template {

class PopupEventChannel;
class SceneEventChannel;
class UserDataManager;

/// Shows the backend's alert notices once per run when the lobby is first entered, oldest first, one at a time in
/// the notice detail popup, leaving out those shown already and those the player hid for today.
class NoticeAlertService final : public Engine::Object, public INoticeAlertService {
public:
    static constexpr const char* ALERT_TYPE = "alert";
    static constexpr int POLL_INTERVAL_MS = 250;
    static constexpr int CHAIN_GRACE_MS = 300;
    static constexpr double SCENE_LOAD_WAIT_SECONDS = 12.0;
    static constexpr double POPUP_OPEN_WAIT_SECONDS = 5.0;

    explicit NoticeAlertService(Engine::Ref<UserDataManager> userDataManager);

    Engine::Task<> ShowOnFirstLobbyAsync(Engine::CancellationToken token) override;
    void HideToday(const NoticeInfo& notice) override;
    bool IsCompleted() const noexcept { return _isCompleted; }

private:
    bool IsAllowedBeforeTutorial() const;
    Engine::Task<std::optional<std::vector<NoticeInfo>>> FetchVisibleAlertsAsync();
    Engine::Task<> WaitForNoActivePopupAsync(Engine::CancellationToken token);
    Engine::Task<> ShowOneAsync(NoticeInfo alert, Engine::CancellationToken token);
    void HandleSceneLoaded() { _isSceneLoaded = true; }

    Engine::Ref<UserDataManager> _userDataManager;
    NoticeInfoParser _parser;
    std::set<std::string> _shownKeys;
    Engine::Ref<PopupEventChannel> _popupEventChannel;
    Engine::Ref<SceneEventChannel> _sceneEventChannel;
    bool _isCompleted = false;
    bool _isRunning = false;
    bool _isSceneLoaded = false;
};

} // namespace Morvane::Template
