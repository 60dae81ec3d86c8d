/*
 * Polls the verified frame and passes the pentagram's state on to an event channel. While the
 * pentagram is active, a new target wave is announced once, and the boss's health is sent on every
 * update after that check. Nothing is sent without a frame or a channel.
 */
#include "game/battle/rules/pentagram/PentagramQuantumCallbacks.h"

#include "engine/scene/ComponentRegistry.h"
#include "game/battle/rules/QuantumViewFrame.h"
#include "game/core/channels/PentagramEventChannel.h"
#include "game/core/events/EventHub.h"
#include "lockstep/Frame.h"
#include "simulation/state/MatchGlobals.h"
#include "simulation/state/RuntimeConfig.h"

namespace Morvane::Template {
REGISTER_COMPONENT(PentagramQuantumCallbacks);

namespace {
constexpr float RawToFloat = 1.0f / 65536.0f;
}

void PentagramQuantumCallbacks::OnCreate()
{
    if (const Engine::Ref<EventHub> hub = EventHub::Instance())
        _pentagramEventChannel = hub->GetEvent<PentagramEventChannel>();
}

void PentagramQuantumCallbacks::OnUpdate()
{
    const Lockstep::Frame* frame = QuantumViewFrame::Verified();
    if (!frame || !_pentagramEventChannel)
        return;
    const MatchGlobals& globals = frame->Globals<MatchGlobals>();
    if (!globals.PentagramActive)
        return;
    const int32_t target = globals.PentagramTargetBossWave;
    const auto* config = dynamic_cast<const RuntimeConfig*>(&frame->Config());
    // Waves count from 1, so target 3 reads entry 2. The bounds are tested before the target is
    // remembered, so a target without an entry is tested again on the next update.
    if (target != _lastNotifiedBossWave && target >= 1 && config
        && size_t(target - 1) < config->WaveSpawnConfigs.size()) {
        _lastNotifiedBossWave = target;
        _pentagramEventChannel->PrepareStarted(target, config->WaveSpawnConfigs[size_t(target - 1)].EnemyIndex);
    }
    _pentagramEventChannel->UpdateBossHp(
        float(globals.PentagramBossHp.Raw) * RawToFloat, float(globals.PentagramBossMaxHp.Raw) * RawToFloat);
}

} // namespace Morvane::Template
