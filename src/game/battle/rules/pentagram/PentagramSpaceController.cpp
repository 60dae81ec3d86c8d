/*
 * Displays the boss announced by the pentagram channel and answers position queries about the
 * space. The subscription lasts while the component is enabled. An announcement records the boss
 * index and starts an asynchronous load, which compares that index again when it resumes, so a
 * late load cannot replace a newer choice. The boss is instantiated with its components off, and
 * those that are neither game scripts nor colliders are then turned on.
 */
#include "game/battle/rules/pentagram/PentagramSpaceController.h"

#include "engine/base/NumberFormat.h"
#include "engine/base/Ref.h"
#include "engine/physics/Collider2D.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"
#include "engine/scene/Template.h"
#include "game/battle/units/heroes/IHeroService.h"
#include "game/core/channels/PentagramEventChannel.h"
#include "game/core/events/EventHub.h"
#include "game/core/patterns/GlobalServiceLocator.h"
#include "game/core/patterns/SceneServiceLocator.h"
#include "game/core/resource/IPrefabService.h"

#include <cmath>
#include <string_view>

namespace Morvane::Template {
REGISTER_COMPONENT(PentagramSpaceController);

namespace {

/// The game's own components: a boss on display runs none of them.
bool IsGameScript(const Engine::Component& component)
{
    // Decided by the namespace at the start of the type name, so a game component declared outside
    // it would be left running on the displayed boss.
    return Engine::Detail::TypeName(typeid(component)).starts_with("Morvane::");
}

/// Built with every component off: only what draws and animates is turned on.
void EnableDisplayOnly(Engine::Node& root)
{
    for (const Engine::Ref<Engine::Component>& component : root.GetComponentsInChildren<Engine::Component>(true))
        if (component)
            component->SetEnabled(!IsGameScript(*component) && !dynamic_cast<Engine::Collider2D*>(component.Get()));
}

} // namespace

void PentagramSpaceController::OnEnable()
{
    if (!_pentagramEventChannel)
        if (const Engine::Ref<EventHub> hub = EventHub::Instance())
            _pentagramEventChannel = hub->GetEvent<PentagramEventChannel>();
    if (_pentagramEventChannel)
        _pentagramEventChannel->OnPrepareStarted.Subscribe(this, &PentagramSpaceController::HandlePrepareStarted);
}

void PentagramSpaceController::OnDisable()
{
    if (_pentagramEventChannel)
        _pentagramEventChannel->OnPrepareStarted.Unsubscribe(this, &PentagramSpaceController::HandlePrepareStarted);
}

Engine::Ref<IHeroService> PentagramSpaceController::HeroService() const
{
    SceneServiceLocator* locator = SceneServiceLocator::Instance();
    return locator ? locator->Get<IHeroService>() : Engine::Ref<IHeroService>();
}

glm::vec3 PentagramSpaceController::GetShamanSpawnPosition(int32_t order) const
{
    // The range is tested before the element is read, and an empty entry in the list also falls
    // back to the space's own position.
    if (order < 0 || size_t(order) >= _shamanSpawnPoints.size() || !_shamanSpawnPoints[size_t(order)])
        return GetNode().Position();
    return _shamanSpawnPoints[size_t(order)]->Position();
}

bool PentagramSpaceController::IsMirrored() const
{
    const Engine::Ref<IHeroService> heroes = HeroService();
    return heroes && heroes->LocalPlayerIndex() == 1;
}

bool PentagramSpaceController::ContainsX(float worldX) const
{
    return std::fabs(worldX - GetNode().Position().x) <= _areaHalfWidth;
}

glm::vec3 PentagramSpaceController::ConvertShamanViewPosition(glm::vec3 simPosition) const
{
    // Reflects X about the space's centre: with the centre at 10, a simulation X of 7 becomes 13.
    // Y and Z are unchanged.
    if (IsMirrored())
        simPosition.x = 2 * GetNode().Position().x - simPosition.x;
    return simPosition;
}

void PentagramSpaceController::HandlePrepareStarted(const int32_t&, const int32_t& bossEnemyIndex)
{
    // Several waves may share a boss; an unchanged index keeps the current visual instead of
    // loading it again.
    if (bossEnemyIndex == _currentBossIndex)
        return;
    // Must be set before the load starts, since ShowBossAsync compares its own argument with this
    // field after waiting.
    _currentBossIndex = bossEnemyIndex;
    ShowBossAsync(bossEnemyIndex).Forget();
}

Engine::Task<> PentagramSpaceController::ShowBossAsync(int32_t bossEnemyIndex)
{
    const auto prefabs = GlobalServiceLocator::Instance().Get<IPrefabService>();
    if (!prefabs)
        co_return;
    const std::shared_ptr<const Engine::Template> boss = co_await prefabs->LoadAsync(std::to_string(bossEnemyIndex));
    // Another boss may have been prepared meanwhile, or the space torn down.
    if (IsDestroyed() || !_bossSpawnPoint || !boss || bossEnemyIndex != _currentBossIndex)
        co_return;
    // The old boss goes only after the new template has loaded, so the space is not empty during
    // the load.
    if (_currentBossVisual)
        _currentBossVisual->Destroy();
    Engine::InstantiateOptions options;
    // Components start disabled so that no game script runs before EnableDisplayOnly has sorted
    // them.
    options.componentsEnabled = false;
    Engine::TemplateInstance instance = boss->Instantiate(nullptr, options);
    if (!instance.detached)
        co_return;
    Engine::Node& root = *instance.detached;
    EnableDisplayOnly(root);
    // Attached first, then zeroed, so the local position and angles are relative to the spawn
    // point.
    root.SetParent(_bossSpawnPoint.Get(), false);
    root.SetLocalPosition({ 0, 0, 0 });
    root.SetLocalEulerAngles({ 0, 0, 0 });
    _currentBossVisual = Engine::Ref<Engine::Node>(&root);
}

} // namespace Morvane::Template
