#pragma once

#include "engine/base/Object.h"
#include "engine/base/Ref.h"
#include "game/battle/bots/replay/BotReplayActionExecutor.h"
#include "game/battle/bots/replay/BotReplayScript.h"
#include "game/battle/bots/replay/IBotReplayGuide.h"
#include "game/battle/rules/flow/IBattleGameClock.h"

#include <limits>
#include <optional>
#include <string>

namespace Morvane::Template {

/// Plays a recorded script for one bot: on each bot tick it carries out the entries that fell due (at most four),
/// holds hero interactions until the bot knows its heroes' skills, and lets the bot's own decisions run again once
/// the script is exhausted. Only emotes, memberships and the bounties the script asks for run while it replays.
class BotReplayGuideService final : public Engine::Object, public IBotReplayGuide {
public:
    static constexpr float MaxCacheWaitSec = 10.0f;
    static constexpr int MatchStartWave = 1;
    static constexpr int MaxEntriesPerTick = 4;
    static constexpr float HeartbeatSeconds = 5.0f;

    explicit BotReplayGuideService(Engine::Ref<IBattleGameClock> gameClock);

    void StartReplay(const CX::StageGetBotScriptResponse& data);
    void StartReplay(const std::vector<CX::StageGetBotScriptResponse_CommandsItem>& commands, std::string sourceInfo);
    /// Skips what the match has already passed.
    void ResumeReplay(const std::vector<CX::StageGetBotScriptResponse_CommandsItem>& commands, int currentWave,
        std::string sourceInfo);
    /// From the first entry for a lane this client starts at the match's start, else resumed.
    void BeginSlotReplay(const std::vector<CX::StageGetBotScriptResponse_CommandsItem>& commands,
        bool isFirstOnThisClient, int currentWave, std::string sourceInfo);

    EBotReplayState State() const override { return _state; }
    bool IsBlockingGameplay() const override { return _state == EBotReplayState::Replaying; }
    void TickReplay(BotContext& context) override;
    bool ShouldAllowDuringReplay(const IBotDecision& decision, int currentWave) override;
    void NotifyExecuted(const IBotDecision& decision) override;
    void SetInteractionDecision(HeroInteractionDecision* decision) override;

    /// Only bounty summons wait for the bot's own decision.
    static bool IsGatedAction(EBattleActionType actionType) { return actionType == EBattleActionType::BountySummon; }
    static std::optional<EBattleActionType> TryMapGatedDecision(const IBotDecision& decision);

    const std::optional<BotReplayScript>& Script() const { return _script; }

private:
    float Elapsed() const;
    void Heartbeat(float elapsed);

    BotReplayActionExecutor _executor;
    Engine::Ref<IBattleGameClock> _gameClock;
    std::optional<BotReplayScript> _script;
    float _interactionDeferSince = -1.0f;
    bool _deferAbandonLogged = false;
    float _lastHeartbeatSec = std::numeric_limits<float>::lowest();
    EBotReplayState _state = EBotReplayState::None;
    std::string _sourceInfo;
};

} // namespace Morvane::Template
