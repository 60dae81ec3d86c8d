/*
 * Reads a hero's proc stack and kill count from the verified frame and sends raised stacks as
 * commands. A gain changes nothing locally, so ReadStack shows it only when a verified frame does.
 */
#include "game/battle/skills/services/AttackProcStackSync.h"

#include "game/battle/rules/QuantumViewFrame.h"
#include "game/battle/rules/session/UnitOpCommandSender.h"
#include "lockstep/Frame.h"
#include "simulation/commands/SkillInteractionCommand.h"
#include "simulation/state/HeroComponent.h"

#include <memory>

namespace Morvane::Template {

namespace {

// Null for a null handle, no verified frame, a vanished entity or one without a HeroComponent. The
// pointer leads into the frame's data, so callers read it at once and do not keep it.
const HeroComponent* VerifiedHero(Lockstep::EntityHandle heroEntity)
{
    const Lockstep::Frame* frame = QuantumViewFrame::Verified();
    if (!heroEntity || !frame || !frame->Exists(heroEntity))
        return nullptr;
    return frame->TryGet<HeroComponent>(heroEntity);
}

} // namespace

int AttackProcStackSync::ReadStack(Lockstep::EntityHandle heroEntity)
{
    const HeroComponent* hero = VerifiedHero(heroEntity);
    return hero ? hero->AttackProcStack : 0;
}

int AttackProcStackSync::ReadKillCount(Lockstep::EntityHandle heroEntity)
{
    const HeroComponent* hero = VerifiedHero(heroEntity);
    // A 0 can mean no kills or no readable hero; callers cannot tell which.
    return hero ? hero->KillCount : 0;
}

void AttackProcStackSync::SendGain(Lockstep::EntityHandle heroEntity, int32_t skillIndex, int32_t totalStack)
{
    if (!heroEntity)
        return;
    auto command = std::make_unique<SkillInteractionCommand>();
    command->HeroEntity = heroEntity;
    command->SkillIndex = skillIndex;
    command->ActionKind = ActionGain;
    // The new total, not the gain: one more on 6 sends 7.
    command->IntPayload = totalStack;
    UnitOpCommandSender::Send(std::move(command));
}

} // namespace Morvane::Template
