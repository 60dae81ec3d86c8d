/*
 * Waits out a real-time delay and then destroys the component's node. One cancellation source
 * governs the wait, so destroying the component early or starting a new timer ends the old wait.
 */
#include "game/core/components/AutoDestroy.h"

#include "engine/base/Waits.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"

namespace Morvane::Template {

REGISTER_COMPONENT(AutoDestroy);

void AutoDestroy::OnCreate()
{
    if (_cts)
        _cts->Cancel();
    // A fresh source is needed, since `StartTimer` returns at once when it finds a cancelled one.
    _cts.emplace();
    StartTimer();
}

void AutoDestroy::OnDestroy()
{
    if (_cts)
        _cts->Cancel();
}

void AutoDestroy::StartTimer()
{
    if (_cts && _cts->IsCancellationRequested())
        return;
    if (_cts)
        _cts->Cancel();
    // Linked to the destroy token, so the wait also ends with the component.
    _cts.emplace(Engine::CancellationSource::Linked({ DestroyToken() }));
    DestroyAfterDelayAsync(_cts->Token()).Forget();
}

Engine::Task<> AutoDestroy::DestroyAfterDelayAsync(Engine::CancellationToken token)
{
    // Cancellation arrives as false instead of an exception, and the node is then left alone.
    if (!co_await Engine::DelayRealtime(destroyDelayTime, token).SuppressCancellation())
        co_return;
    if (const Engine::Ref<Engine::Node> node = NodeRef())
        node->DestroyImmediate();
    if (_cts)
        _cts->Cancel();
}

} // namespace Morvane::Template
