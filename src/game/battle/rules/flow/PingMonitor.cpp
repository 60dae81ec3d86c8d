/*
 * Keeps a running sum, count, minimum and maximum of round-trip times, from which the getters
 * answer without storing samples. A loop started with the component feeds them until the component
 * is destroyed or sampling is stopped.
 */
#include "game/battle/rules/flow/PingMonitor.h"

#include "engine/base/Waits.h"
#include "engine/scene/ComponentRegistry.h"
#include "game/battle/rules/QuantumViewFrame.h"
#include "lockstep/OnlineRunner.h"

#include <algorithm>

namespace Morvane::Template {
REGISTER_COMPONENT(PingMonitor);

namespace {

int32_t CurrentRoundTrip()
{
    const auto* online = dynamic_cast<const Lockstep::OnlineRunner*>(QuantumViewFrame::RunningGame());
    // A runner that is not online yields 0, which AddSample drops.
    return online ? online->RoundTripTime() : 0;
}

} // namespace

void PingMonitor::OnStart()
{
    SampleLoop().Forget();
}

Engine::Task<> PingMonitor::SampleLoop()
{
    const Engine::CancellationToken token = DestroyToken();
    try {
        while (!token.IsCancellationRequested() && !_stopped) {
            AddSample(CurrentRoundTrip());
            // Destruction cancels this wait by exception; StopSampling is noticed only once it
            // ends.
            co_await Engine::DelayRealtime(SAMPLE_INTERVAL_MS / 1000.0, token);
        }
    } catch (const Engine::OperationCanceled&) {
    }
}

void PingMonitor::AddSample(int32_t ping)
{
    if (ping < 1 || ping >= INVALID_PING_THRESHOLD)
        return;
    _sum += ping;
    // The first sample replaces the initial 0, which would otherwise stay the minimum.
    _min = _count == 0 ? ping : std::min(_min, ping);
    _max = _count == 0 ? ping : std::max(_max, ping);
    ++_count;
}

} // namespace Morvane::Template
