#include "game/battle/units/enemies/damage/EnemyDamageFloatingPresenter.h"

#include "engine/base/Combinators.h"
#include "engine/scene/Template.h"
#include "engine/scene/TemplateRef.h"
#include "game/battle/rules/view/ViewPositionHelper.h"
#include "game/core/channels/WorldUIEventChannel.h"
#include "game/core/patterns/GlobalServiceLocator.h"
#include "game/core/resource/IAddressableService.h"
#include "game/core/resource/IPrefabService.h"
#include "game/core/resource/PrefabManager.h"

#include <stdexcept>

namespace Morvane::Template {

EnemyDamageFloatingPresenter::EnemyDamageFloatingPresenter(
    Engine::Ref<WorldUIEventChannel> worldUIEventChannel, Engine::Ref<IPrefabService> prefabService)
    : _worldUIEventChannel(std::move(worldUIEventChannel))
    , _prefabService(std::move(prefabService))
{
    if (!_worldUIEventChannel)
        throw std::invalid_argument("worldUIEventChannel");
    if (!_prefabService)
        throw std::invalid_argument("prefabService");
    // The number templates are keyed by their bare names: their folder is a catalogue kind of its own.
    if (const auto addressable = GlobalServiceLocator::Instance().Get<IAddressableService>())
        PrefabManager::AddTemplateKind(*addressable, "Floating", "templates/battle/units/floating");
}

void EnemyDamageFloatingPresenter::ShowAsync(
    const DamageInfo& damageInfo, bool isCritical, glm::vec3 fallbackPosition, Engine::CancellationToken token)
{
    ShowNumberAsync(damageInfo, isCritical, fallbackPosition, token).Forget();
}

Engine::Task<> EnemyDamageFloatingPresenter::ShowNumberAsync(
    DamageInfo damageInfo, bool isCritical, glm::vec3 fallbackPosition, Engine::CancellationToken token)
{
    if (_normalKey.empty()) {
        const bool pvp = ViewPositionHelper::IsPvpMode();
        _normalKey = pvp ? PvpNormalKey : NormalKey;
        _criticalKey = pvp ? PvpCriticalKey : CriticalKey;
    }
    const bool hpRatio = damageInfo.SourceKind == EDamageSourceKind::HpRatio;
    std::shared_ptr<const Engine::Template>& prefab
        = hpRatio ? _hpRatioPrefab : (isCritical ? _criticalPrefab : _normalPrefab);
    const std::string key = hpRatio ? HpRatioKey : (isCritical ? _criticalKey : _normalKey);
    try {
        if (!prefab) {
            auto load = _prefabService->LoadAsync(key);
            prefab = co_await Engine::AttachCancellation(std::move(load), token);
        }
    } catch (const Engine::OperationCanceled&) {
        co_return;
    }
    if (!prefab)
        co_return;

    const glm::vec2 hit = damageInfo.HitPosition;
    glm::vec3 position = hit.x * hit.x + hit.y * hit.y < 1e-10f ? fallbackPosition : glm::vec3(hit.x, hit.y, 0);
    if (!ViewPositionHelper::IsPvpMode()) {
        _jitterStep = (_jitterStep + 1) % JitterSteps;
        position.y += static_cast<float>(_jitterStep) * JitterUnit;
    }
    _worldUIEventChannel->RequestFloatingUI(
        Engine::TemplateRef<>(key), glm::vec3(position.x, position.y, 0), damageInfo.Damage, {});
}

} // namespace Morvane::Template
