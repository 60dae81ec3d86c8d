#pragma once

namespace Morvane::Template {

class BotContext;

/// Follows the recording's speed button in co-op: the recorded speed when it was turned up, else normal speed.
class BotReplaySpeedExecutor final {
public:
    static constexpr float NormalSpeed = 1.0f;

    void Execute(BotContext& context, int onFlag, int speedX100) const;
};

} // namespace Morvane::Template
