/*
 * Builds and sends the commands that finish a merge. InheritWaveGrowthStack has to run before
 * Send, since it reads the stacks of the materials that Send despawns.
 */
#include "game/battle/skills/impl/NineTailMergeExecutor.h"

#include "game/battle/rules/session/UnitOpCommandSender.h"
#include "game/battle/skills/impl/NineTailWaveStackReader.h"
#include "game/battle/skills/impl/WaveGrowthSkill.h"
#include "game/battle/skills/services/HeroFormCommands.h"
#include "game/battle/units/heroes/HeroController.h"
#include "simulation/commands/SkillInteractionCommand.h"
#include "simulation/systems/heroes/WaveGrowthStackSystem.h"

#include <memory>

namespace Morvane::Template {

int NineTailMergeExecutor::InheritWaveGrowthStack(
    const Engine::Ref<HeroController>& hero, const std::vector<Engine::Ref<HeroController>>& materials)
{
    const auto skill = NineTailWaveStackReader::GetWaveSkill(hero);
    if (!skill || skill->GetSkillData().SkillIndex <= 0)
        return 0;
    // The hero's own stack counts too: 3 on the hero with 4 and 2 on the materials sends 9. The
    // payload is therefore the new total, not an amount to add.
    int total = skill->Stack();
    for (const auto& material : materials)
        total += NineTailWaveStackReader::Read(material);
    auto command = std::make_unique<SkillInteractionCommand>();
    command->HeroEntity = hero->EntityRef();
    command->SkillIndex = skill->Context().SkillIndex;
    command->ActionKind = WaveGrowthStackActions::InheritMerge;
    command->IntPayload = total;
    UnitOpCommandSender::Send(std::move(command));
    return total;
}

void NineTailMergeExecutor::Send(const SkillContext& context, const Engine::Ref<HeroController>& hero,
    const std::vector<Engine::Ref<HeroController>>& materials, int targetHeroIndex)
{
    // The consumed heroes are removed before the transform is sent. Empty entries are skipped.
    for (const auto& material : materials)
        if (material)
            HeroFormCommands::SendDespawn(material);
    HeroFormCommands::SendTransform(context, hero, targetHeroIndex);
}

} // namespace Morvane::Template
