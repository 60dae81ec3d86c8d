#pragma once

namespace Morvane::Template {

/// When the bot took which kind of action, so that timed behaviour waits for its cooldowns.
class BotMemory final {
public:
    /// The bot's start time plus its slot's stagger; timed behaviour waits from here.
    float GameStartTime = -999.0f;
    bool IsVipBot = false;

    void ClearForNewGame() { *this = BotMemory {}; }
};

} // namespace Morvane::Template
