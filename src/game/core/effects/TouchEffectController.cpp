/*
 * Shows a pooled copy of one effect template for a pointer press. Initialize, run when the global
 * services report that they are complete, fetches the services, the rectangle and the key, then
 * starts loading the template. OnUpdate ignores presses until that load has delivered, and
 * otherwise turns the press into a target and spawns there. A copy with an effect component is set
 * up and left to its own life; one without is released after a fixed delay.
 */
#include "game/core/effects/TouchEffectController.h"

#include "engine/base/Waits.h"
#include "engine/input/Input.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"
#include "engine/ui/RectTransform.h"
#include "game/core/channels/ServiceEventChannel.h"
#include "game/core/effects/EffectController_Base.h"
#include "game/core/events/EventHub.h"
#include "game/core/patterns/GlobalServiceLocator.h"
#include "game/core/resource/IPoolService.h"
#include "game/core/resource/IPrefabService.h"

namespace Morvane::Template {

REGISTER_COMPONENT(TouchEffectController);

namespace {

constexpr double ReturnDelaySeconds = 2.0; // for a template without an effect component

} // namespace

void TouchEffectController::OnCreate()
{
    _serviceEventChannel = EventHub::Instance()->GetEvent<ServiceEventChannel>();
}

void TouchEffectController::OnEnable()
{
    if (_serviceEventChannel)
        _serviceEventChannel->OnGlobalInitializeComplete.Subscribe(this, &TouchEffectController::Initialize);
}

void TouchEffectController::OnDisable()
{
    if (_serviceEventChannel)
        _serviceEventChannel->OnGlobalInitializeComplete.Unsubscribe(this, &TouchEffectController::Initialize);
}

void TouchEffectController::Initialize()
{
    // The completion event may be raised again, and a second run would load the template a second
    // time.
    if (_isInitialized)
        return;
    _rectTransform = GetComponent<Engine::UI::RectTransform>();
    _prefabService = GlobalServiceLocator::Instance().Get<IPrefabService>();
    _poolService = GlobalServiceLocator::Instance().Get<IPoolService>();
    // Leaves before the flag is set, so a later raise of the event can try again.
    if (!_prefabService || !_poolService)
        return;
    _prefabKey = std::string(Engine::EnumName(_touchEffectType).value_or(""));
    // The load is not awaited and the flag is set right after it, which is why OnUpdate also tests
    // `_cachedPrefab`.
    LoadEffectPrefabAsync().Forget();
    _isInitialized = true;
}

Engine::Task<> TouchEffectController::LoadEffectPrefabAsync()
{
    _cachedPrefab = co_await _prefabService->LoadAsync(_prefabKey);
}

void TouchEffectController::OnUpdate()
{
    if (!_isInitialized || !_cachedPrefab || !Engine::Input::PointerDownThisFrame())
        return;
    const glm::vec2 screen = Engine::Input::PointerPosition();
    // Without a rectangle the interface has no camera of its own here: the point stays in screen units.
    const glm::vec3 target = _rectTransform ? glm::vec3(_rectTransform->ScreenToLocal(screen).value_or(screen), 0)
                                            : glm::vec3(screen, _zDistance);
    HandleInputAsync(target).Forget();
}

// The target is taken by value because the spawn can still be pending after OnUpdate has returned.
Engine::Task<> TouchEffectController::HandleInputAsync(glm::vec3 target)
{
    if (!_poolService || !_cachedPrefab)
        co_return;
    const Engine::Ref<Engine::Node> instance
        = co_await _poolService->SpawnAsync(_prefabKey, _cachedPrefab, NodeRef(), std::nullopt, target);
    if (!instance)
        co_return;
    if (const auto effect = instance->GetComponent<EffectController_Base>()) {
        // Setup gets the position the node reports, since `target` may be in the rectangle's local
        // units.
        effect->Setup(_touchEffectType, instance->Position());
        co_return;
    }
    co_await ReturnToPoolAfterDelayAsync(instance);
}

Engine::Task<> TouchEffectController::ReturnToPoolAfterDelayAsync(Engine::Ref<Engine::Node> instance)
{
    co_await Engine::Delay(ReturnDelaySeconds, DestroyToken());
    if (_poolService)
        _poolService->Release(_prefabKey, instance);
}

} // namespace Morvane::Template
