/*
 * Sends an enemy's skill indices to the simulation as one command, which is built only once the
 * index list, the running game and its local players have all passed their checks.
 */
#include "game/battle/units/enemies/EnemySkillInjector.h"

#include "engine/scene/ComponentRegistry.h"
#include "game/battle/rules/QuantumViewFrame.h"
#include "game/battle/rules/session/UnitOpCommandSender.h"
#include "lockstep/Runner.h"
#include "simulation/commands/InjectEnemySkillsCommand.h"

#include <algorithm>

namespace Morvane::Template {

REGISTER_COMPONENT(EnemySkillInjector);

namespace {
bool HasLocalPlayer(const Lockstep::Runner& game)
{
    // Negative entries do not count as players, so an empty list and one holding only -1 both give
    // false.
    return std::ranges::any_of(game.LocalPlayers(), [](int32_t player) { return player >= 0; });
}
} // namespace

void EnemySkillInjector::SendInjectCommand(Lockstep::EntityHandle entity) const
{
    if (_skillIndices.empty())
        return;
    const Lockstep::Runner* game = QuantumViewFrame::RunningGame();
    if (!game || !HasLocalPlayer(*game))
        return;
    auto command = std::make_unique<InjectEnemySkillsCommand>();
    command->Target = entity;
    // The cap also bounds the copy loop below: with ten indices, Count is 8 and the last two are
    // not sent.
    command->Count = std::min<int32_t>(static_cast<int32_t>(_skillIndices.size()), MaxSkillCount);
    for (int32_t i = 0; i < command->Count; ++i)
        command->SkillIndices[size_t(i)] = _skillIndices[size_t(i)];
    UnitOpCommandSender::Send(std::move(command));
}

} // namespace Morvane::Template
