/*
 * Logs an error naming the pool key when a hero prefab lacks IHero.
 */
#include "game/battle/units/heroes/HeroFactory.h"

#include "game/core/RLog.h"

namespace Morvane::Template {

void HeroFactory::OnMissingComponent(const std::string& key)
{
    RLog::LogError("IHero 컴포넌트가 없는 프리팹을 영웅으로 소환 시도 - key: " + key, "HeroFactory");
}

} // namespace Morvane::Template
