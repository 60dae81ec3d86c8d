/*
 * Recomputes the local player's spell cooldowns when a relic changes and sends the simulation the
 * ones that differ from what it holds. The growth listener callback filters for relics and hands
 * over to the resync, which walks the spell slots of the verified frame, prices each spell from
 * its table row and the stat calculator, and queues one command per changed slot. The queue is
 * sent only after the walk has ended.
 */
#include "game/battle/rules/stats/idle/IdleSpellCooldownResyncer.h"

#include "game/battle/rules/QuantumViewFrame.h"
#include "game/battle/rules/session/LocalPlayerSlotResolver.h"
#include "game/battle/rules/session/UnitOpCommandSender.h"
#include "game/battle/rules/stats/StatCalculator.h"
#include "game/core/util/DeterministicFP.h"
#include "game/tables/spell/SpecData_Spell.h"
#include "lockstep/Frame.h"
#include "simulation/commands/SpellCooldownSetCommand.h"
#include "simulation/state/SpellSlotComponent.h"

#include <vector>

namespace Morvane::Template {

IdleSpellCooldownResyncer::IdleSpellCooldownResyncer(Engine::Ref<IIdleGrowthService> growthService,
    Engine::Ref<StatCalculator> calculator, std::shared_ptr<SpecData_Spell> spellTable)
    : IdleGrowthListener(std::move(growthService))
    , _calculator(std::move(calculator))
    , _spellTable(std::move(spellTable))
{
}

void IdleSpellCooldownResyncer::OnGrowthItemChanged(EIdleGachaCategory category, int)
{
    if (category == EIdleGachaCategory::Relic)
        Resync();
}

void IdleSpellCooldownResyncer::Resync()
{
    const Lockstep::Frame* frame = QuantumViewFrame::Verified();
    const int32_t playerIndex = LocalPlayerSlotResolver::UserPlayerIndex().Value;
    if (!frame || playerIndex < 1 || !_calculator || !_spellTable)
        return;
    // Gathered first: sending may service the runner, which invalidates the frame.
    std::vector<std::unique_ptr<SpellCooldownSetCommand>> commands;
    frame->ForEach<SpellSlotComponent>([&](Lockstep::EntityHandle, const SpellSlotComponent& slot) {
        if (slot.PlayerIndex != playerIndex)
            return;
        const SpecRow<SpellData> spell = _spellTable->GetSpellData(slot.SpellIndex);
        if (!spell)
            return;
        // The float product is converted to fixed point before the checks, so it is compared in
        // the form the slot stores. A multiplier of 0.8 on a table cooldown of 10 gives 8.
        const Lockstep::Fixed cooldown = DeterministicFP::FromFloat(
            _calculator->GetSpellAttackSpeedMultiplier(-1, spell->SpellElement) * spell->CoolDown);
        // The equality is exact, so a relic change that leaves this spell's multiplier alone
        // produces no command.
        if (cooldown.Raw < 1 || cooldown == slot.BaseCooldown)
            return;
        auto command = std::make_unique<SpellCooldownSetCommand>();
        command->SpellIndex = slot.SpellIndex;
        command->PlayerIndex = playerIndex;
        command->CoolDown = cooldown;
        commands.push_back(std::move(command));
    });
    for (auto& command : commands)
        UnitOpCommandSender::Send(std::move(command));
}

} // namespace Morvane::Template
