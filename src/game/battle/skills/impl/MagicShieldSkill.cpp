/*
 * Turns a successful roll into a command that adds shield points in the simulation, then tells the
 * trail channel about it if the spell is the user's own. The base class asks TriggerChance for the
 * odds, which activation loads together with the amount.
 */
#include "game/battle/skills/impl/MagicShieldSkill.h"

#include "engine/base/Rounding.h"
#include "engine/scene/ComponentRegistry.h"
#include "game/battle/rules/QuantumViewFrame.h"
#include "game/battle/rules/session/UnitOpCommandSender.h"
#include "game/battle/skills/services/InGameRewardCommandSender.h"
#include "game/core/channels/TrailEffectEventChannel.h"
#include "game/core/events/EventHub.h"
#include "simulation/commands/AddShieldCommand.h"

#include <algorithm>

namespace Morvane::Template {

REGISTER_COMPONENT(MagicShieldSkill);

void MagicShieldSkill::OnActivate()
{
    _triggerChance = GetSkillLevelValue(0) / 100.0f;
    // A value of 3.7 gives 3 points, and 0.5 is raised to 1.
    _shieldAmount = std::max(1, Engine::TruncateToInt(GetSkillLevelValue(1)));
}

void MagicShieldSkill::OnTriggerExecute(const Engine::Ref<IEnemy>& target)
{
    if (!QuantumViewFrame::RunningGame())
        return;
    auto command = std::make_unique<AddShieldCommand>();
    command->Amount = _shieldAmount;
    // In a duel the shield is the lane's whose spell raised it; this client may be playing a bot's lane.
    command->ActorLane = _context.OwnerPlayerIndex;
    UnitOpCommandSender::Send(std::move(command));
    // The command goes out before this check, so spells of other lanes raise their shield too and
    // merely skip the trail.
    if (!InGameRewardCommandSender::IsUserOwned(_context))
        return;
    // Looked up on first use and then kept; while no hub exists, each trigger tries again.
    if (!_trailEventChannel && EventHub::HasInstance())
        _trailEventChannel = EventHub::Instance()->GetEvent<TrailEffectEventChannel>();
    if (_trailEventChannel)
        _trailEventChannel->NotifyShieldTriggered(_context.SpellIndex);
}

} // namespace Morvane::Template
