/*
 * Switches the hero's targeting by sending a command on equip and a second one on unequip that
 * sets the Oldest mode.
 */
#include "game/battle/skills/impl/HighestHpFocusSkill.h"

#include "engine/scene/ComponentRegistry.h"
#include "game/battle/rules/session/UnitOpCommandSender.h"
#include "simulation/commands/HeroTargetModeCommand.h"
#include "simulation/state/HeroAttackComponent.h"

#include <memory>

namespace Morvane::Template {

REGISTER_COMPONENT(HighestHpFocusSkill);

void HighestHpFocusSkill::OnEquip(const Engine::Ref<IUnit>&)
{
    _entity = OwnerEntity();
    SendTargetMode(static_cast<int32_t>(HeroTargetMode::HighestHp));
}

void HighestHpFocusSkill::OnUnequip(const Engine::Ref<IUnit>&)
{
    SendTargetMode(static_cast<int32_t>(HeroTargetMode::Oldest));
    // Cleared only after the send, because SendTargetMode drops the command when the handle is
    // empty.
    _entity = {};
}

void HighestHpFocusSkill::SendTargetMode(int32_t mode) const
{
    // Without local authority nothing is sent, so other clients do not issue the same command.
    if (!IsLocalAuthority() || !_entity)
        return;
    auto command = std::make_unique<HeroTargetModeCommand>();
    command->HeroEntity = _entity;
    command->TargetMode = mode;
    UnitOpCommandSender::Send(std::move(command));
}

} // namespace Morvane::Template
