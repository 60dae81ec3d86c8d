#pragma once

#include "engine/base/Task.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/Component.h"
#include "game/battle/bots/config/BotBehaviorProfile.h"
#include "game/battle/bots/config/BotProfileCollection.h"

#include <optional>

namespace Morvane::Template {

/// Guards the start of an online co-op battle: when the matched partner never shows up in the simulation, or leaves
/// the room before it does, the player goes back to the lobby, which starts the same stage against a bot (a friend
/// match just returns).
class OpponentJoinFallbackWatcher final : public Engine::Component {
    FIELDS(OpponentJoinFallbackWatcher, _profileCollection, _fallbackBehaviorProfile, _graceSeconds)

public:
    static constexpr double SLOT_RESOLVE_TIMEOUT_SECONDS = 10.0;

    /// Once per component.
    void Begin();
    bool IsTriggered() const noexcept { return _triggered; }

    static bool IsOpponentJoined();
    static bool IsOpponentGoneFromRoom();
    void TriggerBotFallbackRestart();

private:
    Engine::Task<> WatchAsync();

    std::optional<BotProfileCollection> _profileCollection;
    std::optional<BotBehaviorProfile> _fallbackBehaviorProfile;
    float _graceSeconds = 8.0f; // real time
    bool _begun = false;
    bool _triggered = false;
};

} // namespace Morvane::Template
