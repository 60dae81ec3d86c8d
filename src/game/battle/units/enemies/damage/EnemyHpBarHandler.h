#pragma once

#include "engine/base/Ref.h"
#include "engine/reflect/GlmTypes.h"
#include "engine/scene/Component.h"
#include "engine/scene/TemplateRef.h"
#include "game/battle/rules/OnceAfterDelivery.h"

#include <cstdint>
#include <glm/vec3.hpp>

namespace Morvane::Template {

class EnemyStatHandler;
class IFollowingHpBar;
class WorldUIEventChannel;

/// Keeps one world HP bar over its enemy in step with the HP the enemy shows: asked for at each spawn's first HP,
/// updated in place, handed back at death or when the view goes. A bar that arrives after its release was asked
/// for is handed back at once. Changes during a delivery of simulation events show once it is over, at the last HP.
class EnemyHpBarHandler final : public Engine::Component {
public:
    FIELDS(EnemyHpBarHandler, _hpBarPrefab, _statHandler, _offset)

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void HandleHpChanged(int64_t current, int64_t max);
    void ShowPendingHp();
    void HandleDeath() { Release(); }
    void Request();
    void HandleCreated(Engine::Ref<Engine::Node> created);
    void Release();

    Engine::TemplateRef<> _hpBarPrefab;
    Engine::Ref<EnemyStatHandler> _statHandler;
    glm::vec3 _offset { 0, 1, 0 };

    Engine::Ref<WorldUIEventChannel> _worldUIEventChannel;
    Engine::Ref<Engine::Node> _hpBarObject;
    Engine::Ref<IFollowingHpBar> _hpBar;
    int64_t _cachedCurrent = 0;
    int64_t _cachedMax = 0;
    bool _hasCachedHp = false;
    OnceAfterDelivery _hpLater; // a change waits for the end of the delivery under way
    bool _isRequesting = false;
    bool _releasePending = false;
    float _baseScaleY = 1;
};

} // namespace Morvane::Template
