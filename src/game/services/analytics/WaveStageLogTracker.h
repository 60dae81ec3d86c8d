#pragma once

#include "engine/base/Ref.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/Component.h"
#include "lockstep/EventDispatcher.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace Morvane::Template {

class EnemyEventChannel;
class WaveEventChannel;

/// Sends the wave-milestone events of co-op and PvP matches: every tenth wave is tried ("try"), then cleared by the
/// next wave start, a boss clear or the stage's clear, or failed when the lives run out. The first wave start of a
/// rejoined match only arms the milestone. In PvP the player's own lane stands for the lives: its fall fails the
/// milestone and its clear of the last wave clears it, and the waves the other lanes play on while the player only
/// watches are his no more and send nothing. Lives in the battle scene.
class WaveStageLogTracker final : public Engine::Component {
public:
    FIELDS(WaveStageLogTracker)

    int32_t PendingWave() const noexcept { return _pendingWave; }

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void HandleWaveStart(const int32_t& stage, const int32_t& wave, const int32_t& maxWave);
    void HandleBossClear();
    void HandleLifeDepleted();
    void HandleStageClear(const bool& isClear);
    void HandleLaneSettled(int32_t lane, bool cleared);
    /// Whether the player's own PvP lane has its final rank, by the events seen or the verified frame (a rejoin).
    bool OwnLaneSettled() const;
    void Send(std::string_view suffix) const;

    Engine::Ref<WaveEventChannel> _waveEventChannel;
    Engine::Ref<EnemyEventChannel> _enemyEventChannel;
    std::vector<Lockstep::Subscription> _subscriptions;
    int32_t _pendingWave = -1;
    int32_t _displayDifficulty = 0;
    bool _rejoinHandled = false;
    bool _ownLaneSettled = false;
};

} // namespace Morvane::Template
