/*
 * Looks up a hero by entity in a shared scene listing, which is renewed on demand when a lookup
 * finds it too old.
 */
#include "game/battle/bots/BotHeroResolver.h"

#include "engine/scene/Node.h"
#include "engine/scene/SceneManager.h"
#include "game/battle/bots/BotContext.h"

namespace Morvane::Template {

Engine::Ref<HeroController> BotHeroResolver::Resolve(Lockstep::EntityHandle entity)
{
    const float now = BotContext::Now();
    // A list taken at 10.0 serves until 10.5, so a hero that appears in between may not be found
    // before then.
    if (!_hasList || now - _lastRefreshTime >= CACHE_TTL) {
        _cachedHeroes = Engine::SceneManager::FindObjectsOfType<HeroController>();
        _hasList = true;
        _lastRefreshTime = now;
    }
    for (const Engine::Ref<HeroController>& hero : _cachedHeroes)
        if (hero && hero->EntityRef() == entity)
            return hero;
    return {};
}

void BotHeroResolver::Invalidate()
{
    _cachedHeroes.clear();
    _hasList = false;
    _lastRefreshTime = -999.0f;
}

} // namespace Morvane::Template
