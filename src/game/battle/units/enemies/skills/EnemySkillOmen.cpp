/*
 * Draws the warnings of a skill and tracks those on display. Show takes an omen from the pool
 * service, or instantiates one when there is no service, and adds it to _actives. SetProgress
 * drives them together, and HideAll returns or destroys them by the same choice.
 */
#include "game/battle/units/enemies/skills/EnemySkillOmen.h"

#include "engine/scene/ComponentRegistry.h"

#include <algorithm>

namespace Morvane::Template {

REGISTER_COMPONENT(EnemySkillOmen);

void EnemySkillOmen::Show(glm::vec3 position)
{
    GetNode().SetPosition(position);
    SetProgress(0);
    GetNode().SetActive(true);
}

void EnemySkillOmen::SetProgress(float progress)
{
    if (!_gauge)
        return;
    // Progress outside the range is cut to its ends: 1.3 gives a full gauge of scale 1, and -0.2
    // gives 0.
    const float p = std::clamp(progress, 0.0f, 1.0f);
    _gauge->SetLocalScale({ p, p, 1 });
}

void EnemySkillOmen::Hide()
{
    GetNode().SetActive(false);
}

EnemySkillOmenPool::EnemySkillOmenPool(
    Engine::TemplateRef<EnemySkillOmen> prefab, Engine::Ref<IPoolService> poolService)
    : _prefab(std::move(prefab))
    , _poolService(std::move(poolService))
    , _poolKey(std::string(OmenPoolKeyPrefix) + _prefab.Name())
{
}

void EnemySkillOmenPool::Show(glm::vec3 position)
{
    if (!_prefab)
        return;
    Engine::Ref<EnemySkillOmen> omen;
    if (_poolService) {
        if (const auto node = _poolService->Spawn(_poolKey, _prefab.Get(), {}, position))
            omen = node->GetComponent<EnemySkillOmen>();
    } else {
        omen = _prefab.Instantiate(nullptr);
    }
    if (!omen)
        return;
    omen->Show(position);
    _actives.push_back(omen);
}

void EnemySkillOmenPool::SetProgress(float progress)
{
    for (const auto& omen : _actives)
        if (omen)
            omen->SetProgress(progress);
}

void EnemySkillOmenPool::HideAll()
{
    for (const auto& omen : _actives) {
        if (!omen)
            continue;
        // Hidden before it returns to the pool; the next Show resets its gauge and activates it
        // again.
        omen->Hide();
        if (_poolService)
            _poolService->Release(_poolKey, Engine::Ref<Engine::Node>(&omen->GetNode()));
        else
            omen->GetNode().Destroy();
    }
    _actives.clear();
}

} // namespace Morvane::Template
