#pragma once

#include "engine/reflect/Reflect.h"

namespace Morvane::Template {

class BotContext;
class HeroInteractionDecision;
class IBotDecision;

/// Where a bot's replay of recorded play stands.
enum class EBotReplayState : int32_t {
    None = 0, // no script
    Replaying = 1,
    Done = 2,
};
ENUM_NAMES(EBotReplayState, None, Replaying, Done)

/// Replays recorded play for a bot on its ticks and, while it does, holds back the bot's own decisions.
class IBotReplayGuide {
public:
    virtual ~IBotReplayGuide() = default;
    virtual EBotReplayState State() const = 0;
    virtual bool IsBlockingGameplay() const = 0;
    /// Before the decisions of a tick, only while blocking.
    virtual void TickReplay(BotContext& context) = 0;
    virtual bool ShouldAllowDuringReplay(const IBotDecision& decision, int currentWave) = 0;
    virtual void NotifyExecuted(const IBotDecision& decision) = 0;
    virtual void SetInteractionDecision(HeroInteractionDecision* decision) = 0;
};

} // namespace Morvane::Template
