#pragma once

#include "engine/base/Ref.h"
#include "engine/reflect/JsonValue.h"
#include "engine/scene/Component.h"
#include "game/services/IServerStatusService.h"

#include <optional>
#include <string>

namespace Engine {
class Node;
}

namespace Morvane::Template {

class IPrefabService;
class IdleSessionCheckScheduler;
class PopupBase;
enum class EPopupType;

/// Watches every backend answer and stops the game when the backend says so: a banned account, maintenance, the
/// same account logged in elsewhere, or a client that must be updated. The popup goes on an overlay canvas of its
/// own above every screen, survives scene loads, freezes game time and never leaves; only its buttons lead out.
class ServerStatusManager final : public Engine::Component, public IServerStatusService {
    FIELDS(ServerStatusManager, _canvasSortingOrder)

public:
    static constexpr int CodeBanned = 101;
    static constexpr int CodeMaintenance = 9990;
    static constexpr int CodeDuplicateLogin = 9997;
    static constexpr int CodeTransportError = -1;
    static constexpr float SessionCheckTimeoutSeconds = 10.0f;
    static constexpr const char* CanvasObjectName = "[ServerStatus Canvas]";

    bool IsReviewVersion() const override { return _isReviewVersion; }
    Engine::Task<> CheckVersionAsync() override;
    Engine::Task<bool> CheckSessionAsync() override;
    void ShowAccountBan() override;

    void HandleServerResponse(const int& code, const std::string& localizeKey, const Engine::JsonValue& data);
    bool IsBlocking() const { return _isBlocking; }
    bool IsBlocked() const override { return _isBlocked; }

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    /// What the block popup shows: the message key of the answer and the account's language, when known.
    struct BlockConfiguration {
        bool configure = false;
        std::string localizeKey;
        std::optional<std::string> languageCode;
    };
    enum class PopupConfiguration { None, Block, ForcedVersion };

    Engine::Task<> BlockAndShowAsync(EPopupType type, PopupConfiguration configuration, BlockConfiguration block);
    Engine::Task<Engine::Ref<PopupBase>> InstantiatePopupAsync(EPopupType type);
    void Present(PopupBase& popup, EPopupType type);
    void ConfigureForcedVersionPopup(const Engine::Ref<PopupBase>& popup);
    void HidePopup(const Engine::Ref<PopupBase>& popup);
    void EnsureCanvas();
    std::optional<std::string> ResolveServerLanguageCode(const Engine::JsonValue& data) const;
    Engine::Task<> ShowOptionalVersionAsync();
    void ShowNetworkUnstableToast();
    BlockConfiguration ReadBlockConfiguration(const Engine::JsonValue& data) const;
    void HandleLater();

    int _canvasSortingOrder = 32000;
    Engine::Ref<IPrefabService> _prefabService;
    Engine::Ref<Engine::Node> _canvas;
    bool _isBlocking = false;
    bool _isBlocked = false; // the block's popup is shown, and the game stopped with it
    Engine::Owned<IdleSessionCheckScheduler> _idleSessionCheckScheduler;
    bool _editorDuplicateLoginNotified = false;
    bool _isReviewVersion = false;
    Engine::Ref<PopupBase> _optionalPopup;
    bool _isOptionalDone = false;
};

} // namespace Morvane::Template
