/*
 * Five kinds of request arriving on one event channel become flights between two points in window
 * pixels. Each handler works out its start and end, from spell slots registered on the channel,
 * from world points or from points already in pixels, and hands them to PlayTrail with its own
 * curvature and duration. That starts a coroutine which takes a pooled copy, lets it fly and, on
 * landing, returns the copy and reports back. The channel is used both ways: requests come in
 * through it, and arrivals of spell trails go out.
 */
#include "game/ui/battle/TrailEffectManager.h"

#include "engine/render/Camera.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"
#include "engine/ui/Canvas.h"
#include "game/core/channels/TrailEffectEventChannel.h"
#include "game/core/effects/TrailEffect.h"
#include "game/core/events/EventHub.h"
#include "game/core/patterns/GlobalServiceLocator.h"
#include "game/core/resource/IPoolService.h"
#include "game/ui/battle/UI_EffectLayer.h"

namespace Morvane::Template {

REGISTER_COMPONENT(TrailEffectManager);

namespace {

/// A world point as a window pixel, through the main camera; without one the world is drawn in canvas units.
glm::vec2 WorldToScreen(const glm::vec3& world)
{
    const glm::vec2 point(world.x, world.y);
    if (const Engine::Camera* camera = Engine::Camera::Main())
        return camera->WorldToScreen(point);
    return Engine::UI::Canvas::Screen().CanvasToPixel(point);
}

} // namespace

void TrailEffectManager::OnEnable()
{
    if (!_eventChannel)
        _eventChannel = EventHub::Instance()->GetEvent<TrailEffectEventChannel>();
    Subscribe();
}

// Second chance for a channel that could not be found in OnEnable. If it was found there, the
// subscription already exists and nothing happens.
void TrailEffectManager::OnStart()
{
    if (!_eventChannel) {
        _eventChannel = EventHub::Instance()->GetEvent<TrailEffectEventChannel>();
        Subscribe();
    }
}

void TrailEffectManager::OnDisable()
{
    Unsubscribe();
}

void TrailEffectManager::Subscribe()
{
    // The flag makes a repeated call do nothing, so the handlers are not registered twice.
    if (!_eventChannel || _subscribed)
        return;
    _subscribed = true;
    _eventChannel->OnSpellSummonTrailRequested.Subscribe(this, &TrailEffectManager::HandleSpellSummonTrail);
    _eventChannel->OnSpellMergeTrailRequested.Subscribe(this, &TrailEffectManager::HandleSpellMergeTrail);
    _eventChannel->OnHeroSummonTrailRequested.Subscribe(this, &TrailEffectManager::HandleHeroSummonTrail);
    _eventChannel->OnShieldTrailRequested.Subscribe(this, &TrailEffectManager::HandleShieldTrail);
    _eventChannel->OnPentagramEnterTrailRequested.Subscribe(this, &TrailEffectManager::HandlePentagramEnterTrail);
}

void TrailEffectManager::Unsubscribe()
{
    if (!_eventChannel || !_subscribed)
        return;
    // Clearing the flag lets the next OnEnable subscribe again. The list below has to mirror the
    // one in Subscribe, or a handler stays registered while the component is disabled.
    _subscribed = false;
    _eventChannel->OnSpellSummonTrailRequested.Unsubscribe(this, &TrailEffectManager::HandleSpellSummonTrail);
    _eventChannel->OnSpellMergeTrailRequested.Unsubscribe(this, &TrailEffectManager::HandleSpellMergeTrail);
    _eventChannel->OnHeroSummonTrailRequested.Unsubscribe(this, &TrailEffectManager::HandleHeroSummonTrail);
    _eventChannel->OnShieldTrailRequested.Unsubscribe(this, &TrailEffectManager::HandleShieldTrail);
    _eventChannel->OnPentagramEnterTrailRequested.Unsubscribe(this, &TrailEffectManager::HandlePentagramEnterTrail);
}

void TrailEffectManager::InitializeService()
{
    // Looked up on first use and then kept; while the service is missing, each new trail tries
    // again.
    if (!_poolService)
        _poolService = GlobalServiceLocator::Instance().Get<IPoolService>();
}

void TrailEffectManager::HandleSpellSummonTrail(const glm::vec3& buttonScreenPos, const int32_t& resultSpellIndex)
{
    glm::vec2 end;
    if (!_eventChannel || !_eventChannel->TryGetSlotScreenPosition(resultSpellIndex, end)) {
        if (_eventChannel)
            _eventChannel->NotifyTrailArrived(resultSpellIndex);
        return;
    }
    // The button sits on the overlay canvas, whose world space is the window's pixels.
    const glm::vec2 start(buttonScreenPos.x, buttonScreenPos.y);
    PlayTrail(start, end, _spellSummonCurvature, _spellSummonDuration, resultSpellIndex, {});
}

void TrailEffectManager::HandleSpellMergeTrail(const int32_t& sourceSpellIndex, const int32_t& resultSpellIndex)
{
    glm::vec2 start;
    glm::vec2 end;
    if (!_eventChannel)
        return;
    // Both slots must be registered. The arrival is reported for the result spell even when it is
    // the source that has no slot, because the result is the one whose change waits.
    if (!_eventChannel->TryGetSlotScreenPosition(sourceSpellIndex, start)
        || !_eventChannel->TryGetSlotScreenPosition(resultSpellIndex, end)) {
        _eventChannel->NotifyTrailArrived(resultSpellIndex);
        return;
    }
    PlayTrail(start, end, _spellMergeCurvature, _spellMergeDuration, resultSpellIndex, {});
}

void TrailEffectManager::HandleHeroSummonTrail(const std::vector<int32_t>& materialSpellIndices,
    const glm::vec3& heroWorldPosition, const Callback<void()>& onFirstArrived)
{
    const glm::vec2 end = WorldToScreen(heroWorldPosition);
    std::vector<glm::vec2> starts;
    if (_eventChannel) {
        // Materials without a registered slot are left out, so three materials with one unknown
        // give two trails. With none left, the hero is called back at once below.
        for (const int32_t spellIndex : materialSpellIndices) {
            glm::vec2 start;
            if (_eventChannel->TryGetSlotScreenPosition(spellIndex, start))
                starts.push_back(start);
        }
    }
    if (starts.empty()) {
        onFirstArrived();
        return;
    }
    // One arrival callback for all of them: only the first trail to land calls the hero back.
    const auto called = std::make_shared<bool>(false);
    // Each trail gets a copy of this callback, but the copies share one flag through the shared
    // pointer. With three trails, the first landing sets it and calls the hero, and the other two
    // return early.
    const Callback<void()> arrived(this, std::function<void()>([called, onFirstArrived] {
        if (*called)
            return;
        *called = true;
        onFirstArrived();
    }));
    // No spell waits on these trails, so -1 keeps their landings off the channel.
    for (const glm::vec2 start : starts)
        PlayTrail(start, end, _heroSummonCurvature, _heroSummonDuration, -1, arrived);
}

void TrailEffectManager::HandleShieldTrail(
    const glm::vec2& startScreen, const glm::vec2& endScreen, const Callback<void()>& onArrived)
{
    PlayTrail(startScreen, endScreen, _shieldCurvature, _shieldDuration, -1, onArrived);
}

void TrailEffectManager::HandlePentagramEnterTrail(const glm::vec3& startWorldPos, const glm::vec3& endWorldPos)
{
    PlayTrail(WorldToScreen(startWorldPos), WorldToScreen(endWorldPos), _pentagramEnterCurvature,
        _pentagramEnterDuration, -1, {});
}

void TrailEffectManager::PlayTrail(glm::vec2 start, glm::vec2 end, float curvature, float duration,
    int32_t targetSpellIndex, Callback<void()> onArrived)
{
    PlayTrailAsync(start, end, curvature, duration, targetSpellIndex, std::move(onArrived)).Forget();
}

void TrailEffectManager::Complete(int32_t targetSpellIndex, const Callback<void()>& onArrived) const
{
    // Index 0 still counts as a spell; a negative value means that there is none to report.
    if (targetSpellIndex >= 0 && _eventChannel)
        _eventChannel->NotifyTrailArrived(targetSpellIndex);
    onArrived();
}

// The arguments are taken by value because the coroutine can outlive the call: it may be suspended
// while the pool spawns a copy, and references to the caller's variables could dangle by then.
Engine::Task<> TrailEffectManager::PlayTrailAsync(glm::vec2 start, glm::vec2 end, float curvature, float duration,
    int32_t targetSpellIndex, Callback<void()> onArrived)
{
    InitializeService();
    Engine::Ref<Engine::Node> copy;
    if (_poolService && _trailPrefab) {
        if (const auto prefab = _trailPrefab.Get())
            copy = co_await _poolService->SpawnAsync(POOL_KEY, prefab, _trailParent ? _trailParent : NodeRef());
    }
    // The component may have been destroyed during the wait above, so this is checked before its
    // members are used again.
    if (IsDestroyed())
        co_return;
    const Engine::Ref<TrailEffect> trail = copy ? copy->GetComponent<TrailEffect>() : Engine::Ref<TrailEffect>();
    if (!trail) {
        // A copy without a TrailEffect cannot fly, so it goes back to the pool before the arrival
        // is reported.
        if (copy && _poolService)
            _poolService->Release(POOL_KEY, copy);
        Complete(targetSpellIndex, onArrived);
        co_return;
    }
    UI_EffectLayer::MoveToCanvasLayer(*copy);
    // The landing is reported even when the trail is switched off in flight (a scene going away), so the copy and
    // the channel are reached through handles that may have died by then.
    const Engine::Ref<Engine::Node> flown = copy;
    const Engine::Ref<IPoolService> pool = _poolService;
    const Engine::Ref<TrailEffectEventChannel> channel = _eventChannel;
    trail->Fly(start, end, curvature, duration,
        Callback<void()>(this, std::function<void()>([flown, pool, channel, targetSpellIndex, onArrived] {
            if (pool && flown)
                pool->Release(POOL_KEY, flown);
            if (targetSpellIndex >= 0 && channel)
                channel->NotifyTrailArrived(targetSpellIndex);
            onArrived();
        })));
}

} // namespace Morvane::Template
