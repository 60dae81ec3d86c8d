#pragma once

#include "engine/base/Ref.h"
#include "engine/scene/Node.h"
#include "game/battle/skills/HeroSkillHandler.h"
#include "game/battle/units/heroes/HeroController.h"
#include "lockstep/EntityHandle.h"

#include <vector>

namespace Morvane::Template {

/// Finds the hero view of a simulation entity, and its skill components, for the bots of this client. The scene's
/// heroes are listed at most every half second of game time and held weakly; nothing else clears the list.
class BotHeroResolver final {
public:
    static constexpr float CACHE_TTL = 0.5f; // seconds

    static Engine::Ref<HeroController> Resolve(Lockstep::EntityHandle entity);
    template <typename T> static Engine::Ref<T> ResolveSkill(Lockstep::EntityHandle entity)
    {
        const Engine::Ref<HeroController> hero = Resolve(entity);
        if (!hero)
            return {};
        Engine::Ref<HeroSkillHandler> handler = hero->GetComponent<HeroSkillHandler>();
        if (!handler)
            handler = hero->GetComponentInChildren<HeroSkillHandler>(true);
        return handler ? handler->GetSkill<T>() : Engine::Ref<T> {};
    }
    static void Invalidate();

private:
    static inline std::vector<Engine::Ref<HeroController>> _cachedHeroes;
    static inline bool _hasList = false;
    static inline float _lastRefreshTime = -999.0f;
};

} // namespace Morvane::Template
