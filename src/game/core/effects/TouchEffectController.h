#pragma once

#include "engine/base/Task.h"
#include "engine/scene/Component.h"
#include "game/core/effects/EEffectType.h"

#include <glm/vec3.hpp>
#include <memory>
#include <string>

namespace Engine {
class Template;
namespace UI {
class RectTransform;
}
} // namespace Engine

namespace Morvane::Template {

class IPoolService;
class IPrefabService;
class ServiceEventChannel;

/// Shows a short effect wherever the player touches the screen, once the global services have started. It sits on
/// an interface object; the touch point is taken into that object's rectangle.
class TouchEffectController final : public Engine::Component {
public:
    FIELDS(TouchEffectController, _touchEffectType, _zDistance)

    bool IsInitialized() const { return _isInitialized; }

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate() override;

private:
    void Initialize();
    Engine::Task<> LoadEffectPrefabAsync();
    Engine::Task<> HandleInputAsync(glm::vec3 target);
    Engine::Task<> ReturnToPoolAfterDelayAsync(Engine::Ref<Engine::Node> instance);

    EEffectType _touchEffectType = EEffectType::Effect_UI_Touch;
    float _zDistance = 10;
    Engine::Ref<ServiceEventChannel> _serviceEventChannel;
    Engine::Ref<IPrefabService> _prefabService;
    Engine::Ref<IPoolService> _poolService;
    Engine::Ref<Engine::UI::RectTransform> _rectTransform;
    bool _isInitialized = false;
    std::shared_ptr<const Engine::Template> _cachedPrefab;
    std::string _prefabKey;
};

} // namespace Morvane::Template
