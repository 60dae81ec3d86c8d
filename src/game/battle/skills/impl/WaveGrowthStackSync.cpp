/*
 * Links the skill's local count to the simulation: reads come from the verified frame, and gains
 * leave as a SkillInteractionCommand. A sent total is therefore not readable at once, only when a
 * verified frame holds it.
 */
#include "game/battle/skills/impl/WaveGrowthStackSync.h"

#include "game/battle/rules/QuantumViewFrame.h"
#include "game/battle/rules/session/UnitOpCommandSender.h"
#include "lockstep/Frame.h"
#include "simulation/commands/SkillInteractionCommand.h"
#include "simulation/state/HeroComponent.h"
#include "simulation/systems/heroes/WaveGrowthStackSystem.h"

#include <memory>

namespace Morvane::Template {

int WaveGrowthStackSync::ReadStack(Lockstep::EntityHandle heroEntity)
{
    if (heroEntity.IsNull())
        return 0;
    const Lockstep::Frame* frame = QuantumViewFrame::Verified();
    // A handle can outlive its entity, so existence is checked before the component is read.
    if (!frame || !frame->Exists(heroEntity))
        return 0;
    const HeroComponent* hero = frame->TryGet<HeroComponent>(heroEntity);
    return hero ? hero->WaveGrowthStack : 0;
}

void WaveGrowthStackSync::SendGain(Lockstep::EntityHandle heroEntity, int skillIndex, int totalStack)
{
    if (heroEntity.IsNull())
        return;
    auto command = std::make_unique<SkillInteractionCommand>();
    command->HeroEntity = heroEntity;
    command->SkillIndex = skillIndex;
    command->ActionKind = WaveGrowthStackActions::Gain;
    // Going from 3 to 5 stacks sends 5, so the receiver need not know the earlier count.
    command->IntPayload = totalStack;
    UnitOpCommandSender::Send(std::move(command));
}

} // namespace Morvane::Template
