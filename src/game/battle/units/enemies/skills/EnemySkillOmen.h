#pragma once

#include "engine/base/Ref.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/Component.h"
#include "engine/scene/Node.h"
#include "engine/scene/TemplateRef.h"
#include "game/core/resource/IPoolService.h"

#include <glm/vec3.hpp>
#include <string>
#include <vector>

namespace Morvane::Template {

/// The forewarning drawn on a threatened cell; its gauge fills as the strike nears.
class EnemySkillOmen final : public Engine::Component {
public:
    FIELDS(EnemySkillOmen, _gauge)

    void Show(glm::vec3 position);
    void SetProgress(float progress);
    void Hide();

private:
    Engine::Ref<Engine::Node> _gauge;
};

/// The omens of one skill, pooled under "EnemySkillOmen_" and the omen template's name.
class EnemySkillOmenPool final {
public:
    static constexpr const char* OmenPoolKeyPrefix = "EnemySkillOmen_";

    EnemySkillOmenPool(Engine::TemplateRef<EnemySkillOmen> prefab, Engine::Ref<IPoolService> poolService);

    void Show(glm::vec3 position);
    void SetProgress(float progress);
    void HideAll();
    size_t ActiveCount() const noexcept { return _actives.size(); }

private:
    Engine::TemplateRef<EnemySkillOmen> _prefab;
    Engine::Ref<IPoolService> _poolService;
    std::string _poolKey;
    std::vector<Engine::Ref<EnemySkillOmen>> _actives;
};

} // namespace Morvane::Template
