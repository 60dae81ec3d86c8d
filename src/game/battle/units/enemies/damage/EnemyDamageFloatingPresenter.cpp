/*
 * Picks a look for each hit, makes sure the look's template is loaded, and asks the world UI
 * channel for a floating number. Both ShowAsync overloads go straight to Request when the template
 * is there; otherwise they start ShowNumberAsync, which loads it, stores it for later hits and
 * then calls Request itself. Loaded templates belong to one presenter, and its height step is
 * shared by all looks.
 */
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
    // The checks read the members because the parameters have already been moved from.
    if (!_worldUIEventChannel)
        throw std::invalid_argument("worldUIEventChannel");
    if (!_prefabService)
        throw std::invalid_argument("prefabService");
    // The number templates are keyed by their bare names: their folder is a catalogue kind of its own.
    if (const auto addressable = GlobalServiceLocator::Instance().Get<IAddressableService>())
        PrefabManager::AddTemplateKind(*addressable, "Floating", "templates/battle/units/floating");
}

std::vector<Engine::TemplateRef<>> EnemyDamageFloatingPresenter::MatchLooks()
{
    const bool pvp = ViewPositionHelper::IsPvpMode();
    return { Engine::TemplateRef<>(pvp ? PvpNormalKey : NormalKey),
        Engine::TemplateRef<>(pvp ? PvpCriticalKey : CriticalKey), Engine::TemplateRef<>(HpRatioKey) };
}

void EnemyDamageFloatingPresenter::ShowAsync(
    const DamageInfo& damageInfo, bool isCritical, glm::vec3 fallbackPosition, Engine::CancellationToken token)
{
    // Once the look's template is loaded, a number goes up at once; only the first of each look waits for a load.
    if (const Look look = LookFor(damageInfo, isCritical); *look.Prefab) {
        // The request carries the template's name; the loaded pointer serves here only as the sign
        // that no wait is needed.
        Request(*look.Ref, damageInfo, fallbackPosition);
        return;
    }
    ShowNumberAsync(damageInfo, isCritical, fallbackPosition, std::move(token)).Forget();
}

void EnemyDamageFloatingPresenter::ShowAsync(
    const DamageInfo& damageInfo, bool isCritical, glm::vec3 fallbackPosition, Engine::Object& owner)
{
    // The owner's destruction matters only to a number that waits for its template.
    if (const Look look = LookFor(damageInfo, isCritical); *look.Prefab) {
        Request(*look.Ref, damageInfo, fallbackPosition);
        return;
    }
    ShowNumberAsync(damageInfo, isCritical, fallbackPosition, owner.DestroyToken()).Forget();
}

EnemyDamageFloatingPresenter::Look EnemyDamageFloatingPresenter::LookFor(const DamageInfo& damageInfo, bool isCritical)
{
    // The mode is read at the first hit and fixes the names for this presenter's lifetime, whereas
    // Request reads it again for each number.
    if (!_normalRef) {
        const bool pvp = ViewPositionHelper::IsPvpMode();
        _normalRef = Engine::TemplateRef<>(pvp ? PvpNormalKey : NormalKey);
        _criticalRef = Engine::TemplateRef<>(pvp ? PvpCriticalKey : CriticalKey);
        _hpRatioRef = Engine::TemplateRef<>(HpRatioKey);
    }
    // Tested before the critical flag, so a critical hit of this kind still shows in the HP-ratio
    // look, in PvP as well.
    if (damageInfo.SourceKind == EDamageSourceKind::HpRatio)
        return {&_hpRatioPrefab, &_hpRatioRef};
    return isCritical ? Look{&_criticalPrefab, &_criticalRef} : Look{&_normalPrefab, &_normalRef};
}

// The arguments are taken by value, since the coroutine can still need them after the caller has
// returned.
Engine::Task<> EnemyDamageFloatingPresenter::ShowNumberAsync(
    DamageInfo damageInfo, bool isCritical, glm::vec3 fallbackPosition, Engine::CancellationToken token)
{
    // The look points into this presenter's fields, so the presenter must stay alive until the
    // load ends or is cancelled.
    const Look look = LookFor(damageInfo, isCritical);
    try {
        if (!*look.Prefab) {
            // Hits that arrive before the first load is done each come through here and put up
            // their own number afterwards.
            auto load = _prefabService->LoadAsync(look.Ref->Name());
            *look.Prefab = co_await Engine::AttachCancellation(std::move(load), token);
        }
    } catch (const Engine::OperationCanceled&) {
        // Only cancellation ends quietly here; any other exception from the load leaves through
        // the task.
        co_return;
    }
    // A load may also end with null. No number is shown then, and as the field stays null, the
    // next hit of this look tries again.
    if (!*look.Prefab)
        co_return;
    Request(*look.Ref, damageInfo, fallbackPosition);
}

void EnemyDamageFloatingPresenter::Request(
    const Engine::TemplateRef<>& prefab, const DamageInfo& damageInfo, glm::vec3 fallbackPosition)
{
    const glm::vec2 hit = damageInfo.HitPosition;
    // A hit position within 0.00001 of the origin counts as unknown. Comparing the squared length
    // with 1e-10 spares the square root.
    glm::vec3 position = hit.x * hit.x + hit.y * hit.y < 1e-10f ? fallbackPosition : glm::vec3(hit.x, hit.y, 0);
    if (!ViewPositionHelper::IsPvpMode()) {
        // The step advances before use: the first number is raised by 0.025, the seventh by 0.175,
        // and the eighth wraps round to 0.
        _jitterStep = (_jitterStep + 1) % JitterSteps;
        position.y += static_cast<float>(_jitterStep) * JitterUnit;
    }
    // The depth is set to 0 here because the fallback position may bring one of its own.
    _worldUIEventChannel->RequestFloatingUI(prefab, glm::vec3(position.x, position.y, 0), damageInfo.Damage, {});
}

} // namespace Morvane::Template
