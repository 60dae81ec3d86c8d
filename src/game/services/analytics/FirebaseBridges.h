#pragma once

#include "engine/base/Ref.h"
#include "engine/base/Task.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/Component.h"

#include <optional>
#include <string>

namespace Morvane::Template {

/// The push-messaging state; nothing reads it in this build.
class IPushService {
public:
    virtual bool IsMessagingInitialized() const = 0;
    virtual std::string FcmToken() const = 0;

protected:
    ~IPushService() = default;
};

/// Obtains the device's push token (three tries, 3 s apart) and hands it, and every new one, to the attribution
/// suite. On the boot object.
class FirebaseMessagingManager final : public Engine::Component, public IPushService {
public:
    FIELDS(FirebaseMessagingManager)

    static constexpr int TOKEN_REQUEST_MAX_ATTEMPTS = 3;
    static constexpr float TOKEN_REQUEST_RETRY_DELAY_SECONDS = 3.0f;

    Engine::Task<> Initialize();
    bool IsMessagingInitialized() const override { return _isInitialized; }
    std::string FcmToken() const override { return _fcmToken.value_or(""); }

protected:
    void OnDestroy() override;

private:
    Engine::Task<> RequestTokenAsync();
    void HandleTokenReceived(const std::string& token) { RegisterToken(token); }
    void RegisterToken(const std::string& token);

    std::optional<std::string> _fcmToken;
    bool _isInitialized = false;
};

/// Keeps the user id of analytics and of crash reporting equal to the player's gamer id. On the boot object.
class FirebaseUserIdSynchronizer final : public Engine::Component {
public:
    FIELDS(FirebaseUserIdSynchronizer)

    Engine::Task<> Initialize();
    const std::string& LastSetUserId() const noexcept { return _lastSetUserId; }

protected:
    void OnDestroy() override;

private:
    void Apply();

    std::string _lastSetUserId;
    bool _isInitialized = false;
};

} // namespace Morvane::Template
