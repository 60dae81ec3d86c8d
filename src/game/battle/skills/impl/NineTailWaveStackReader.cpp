/*
 * Finds a hero's wave-growth count, preferring the running skill over the count kept for its
 * entity.
 */
#include "game/battle/skills/impl/NineTailWaveStackReader.h"

#include "game/battle/skills/HeroSkillHandler.h"
#include "game/battle/skills/impl/WaveGrowthSkill.h"
#include "game/battle/skills/impl/WaveGrowthStackSync.h"
#include "game/battle/units/heroes/HeroController.h"

namespace Morvane::Template {

Engine::Ref<WaveGrowthSkill> NineTailWaveStackReader::GetWaveSkill(const Engine::Ref<HeroController>& hero)
{
    if (!hero)
        return {};
    // A hero without a handler yields an empty reference just as a missing hero does, so Read
    // tests only the result.
    const auto handler = hero->SkillHandler();
    return handler ? handler->GetSkill<WaveGrowthSkill>() : Engine::Ref<WaveGrowthSkill>();
}

int NineTailWaveStackReader::Read(const Engine::Ref<HeroController>& hero)
{
    if (!hero)
        return 0;
    if (const auto skill = GetWaveSkill(hero))
        return skill->Stack();
    // Reached only when no running skill was found, so a live count takes precedence even for a
    // benched hero.
    if (hero->IsBenched())
        return WaveGrowthStackSync::ReadStack(hero->EntityRef());
    return 0;
}

} // namespace Morvane::Template
