#pragma once

#include "engine/base/CancellationSource.h"
#include "engine/base/Ref.h"
#include "engine/base/Task.h"
#include "engine/scene/Component.h"

#include <array>
#include <string>
#include <string_view>

namespace Morvane::Template {

class PopupBase;
class PopupEventChannel;
class ServiceEventChannel;

/// Puts the waiting popup over the screen while a request the player waits for (mail, notices, coupons, links,
/// nicknames, boards) has been running for a moment; quick answers never flash it, and logins, saves and reports
/// never show it. Background refreshes wrap their calls in a silent scope. Lives on the boot object.
class ServerRequestWaitingIndicator final : public Engine::Component {
public:
    FIELDS(ServerRequestWaitingIndicator, _showDelaySeconds, _hideLingerSeconds)

    /// Path beginnings of the watched requests, compared exactly.
    static constexpr std::array<std::string_view, 14> WaitingPathPrefixes { "/v1/account/updateNickName",
        "/v1/account/linkOtherPlatformAccount", "/v1/account/unlinkOtherPlatformAccount",
        "/v1/account/searchPlatformLoginData", "/v1/post/", "/v1/notice/", "/v1/coupon/", "/v1/pvp/getRank",
        "/v1/pvp/preStart", "/v1/stage/getRank", "/v1/stage/getTotalRank", "/v1/specialEvent/getRank",
        "/v1/idle/getRank", "/v1/idle/getTowerRank" };

    /// Requests started while a silent scope is open show nothing.
    static void BeginSilentScope() noexcept { ++_silentScopeCount; }
    static void EndSilentScope() noexcept
    {
        if (_silentScopeCount > 0)
            --_silentScopeCount;
    }
    static bool IsWatched(std::string_view path);

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void HandleGlobalInitializeComplete();
    void HandleRequestStarted(const std::string& path);
    void HandleRequestEnded(const std::string& path);
    void HandlePopupOpened(const Engine::Ref<PopupBase>& popup);
    void StartShowDelay();
    void StartHideLinger();
    Engine::Task<> ShowAfterAsync(double seconds, Engine::CancellationToken token);
    Engine::Task<> HideAfterAsync(double seconds, Engine::CancellationToken token);
    void Show();
    void Hide();

    static inline int _silentScopeCount = 0;
    static inline int _silentInFlightCount = 0;

    float _showDelaySeconds = 0.15f; // real seconds
    float _hideLingerSeconds = 0.1f; // real seconds
    Engine::Ref<PopupEventChannel> _popupEventChannel;
    Engine::Ref<ServiceEventChannel> _serviceEventChannel;
    Engine::CancellationSource _showCts;
    Engine::CancellationSource _hideCts;
    int _activeRequestCount = 0;
    bool _isPopupRequested = false;
    bool _isOpening = false;
    bool _isPopupSystemReady = false;
};

} // namespace Morvane::Template
