#pragma once

#include "engine/base/DateTime.h"
#include "engine/base/Ref.h"
#include "engine/base/Task.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/Component.h"
#include "game/services/GoogleTimeProvider.h"
#include "game/services/ITimeService.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Morvane::Template {

class TimeEventChannel;

/// Anchors the server clock of `TimeEventChannel` to the backend's answers (a public web server's date until the
/// first one comes) and raises its second, minute, hour and date ticks, at most one cascade a frame.
class TimeManager final : public Engine::Component, public ITimeService {
    FIELDS(TimeManager, _resetOnRefocus, _timeServerUrl)

public:
    static constexpr double ResyncThresholdSeconds = 5.0;
    static constexpr int32_t RetryBaseDelaySeconds = 1;
    static constexpr int32_t RetryMaxDelaySeconds = 8;
    static constexpr int32_t RetryMaxBackoffExponent = 3;
    static constexpr float ReachabilityPollSeconds = 1.0f;

    Engine::Task<> Initialize() override;
    void HandleServerTimeReceived(const int64_t& utcTimeMs);
    /// The pause before the retry that follows `failures` earlier failures.
    static int32_t RetryDelaySeconds(int32_t failures) noexcept;

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate() override;
    void OnFocus(bool hasFocus) override;

private:
    Engine::Task<> AnchorClockLoopAsync(Engine::CancellationToken token);
    bool IsClockValid() const;

    Engine::Ref<TimeEventChannel> _timeEventChannel;
    bool _resetOnRefocus = false;
    /// The web server whose "date" header stands in before the backend answers, when no backend is configured; a
    /// configured backend is asked itself.
    std::string _timeServerUrl = std::string(GoogleTimeProvider::GoogleUrl);
    bool _isInitialized = false;
    std::unique_ptr<GoogleTimeProvider> _timeProvider;
    Engine::DateTime _serverTime;
    Engine::DateTime _now;
    Engine::DateTime _prev;
    int64_t _prevSecondTicks = -1;
};

} // namespace Morvane::Template
