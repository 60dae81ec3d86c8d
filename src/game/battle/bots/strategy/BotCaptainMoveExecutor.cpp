/*
 * Carries out a captain move by submitting commands through `BotCommandBridge`; it changes no cell
 * itself. `MoveOrSwapTo` checks the match mode and the target, then picks a plain move for a free
 * cell or a swap for an occupied one. For the swap it finds the captain's cell with
 * `TryFindOwnCaptain` and the other unit's entity with `ResolveEntity`.
 */
#include "game/battle/bots/strategy/BotCaptainMoveExecutor.h"

#include "game/battle/bots/BotCommandBridge.h"
#include "game/battle/bots/BotContext.h"
#include "game/battle/rules/QuantumViewFrame.h"
#include "game/battle/rules/map/IMapService.h"
#include "game/battle/rules/map/MapCell.h"
#include "game/battle/rules/match/PvpMatchSession.h"
#include "game/battle/units/captain/CaptainController.h"
#include "game/battle/units/heroes/HeroController.h"
#include "lockstep/Frame.h"
#include "simulation/state/RuntimeConfig.h"

namespace Morvane::Template {

bool BotCaptainMoveExecutor::IsPvpMatch()
{
    if (PvpMatchSession::IsActive())
        return true;
    // The session may be inactive while the running simulation is still configured for PvP, so the
    // config is asked too. With no frame, or a config of another type, the answer is false.
    const Lockstep::Frame* frame = QuantumViewFrame::VerifiedOrPredicted();
    const auto* config = frame ? dynamic_cast<const RuntimeConfig*>(&frame->Config()) : nullptr;
    return config && config->IsPvpMode;
}

Lockstep::EntityHandle BotCaptainMoveExecutor::ResolveEntity(const Engine::Ref<ICellPlaceable>& occupant)
{
    if (const auto hero = Engine::RefCast<HeroController>(occupant))
        return hero->EntityRef();
    if (const auto captain = Engine::RefCast<CaptainController>(occupant))
        return captain->EntityRef();
    return {};
}

bool BotCaptainMoveExecutor::TryFindOwnCaptain(
    const BotContext& context, Lockstep::EntityHandle& entity, Engine::Ref<MapCell>& cell)
{
    if (!context.MapService)
        return false;
    for (const Engine::Ref<MapCell>& candidate : context.MapService->GetCellsForArea(context.PlayerIndex)) {
        const auto captain
            = candidate ? Engine::RefCast<CaptainController>(candidate->Occupant()) : Engine::Ref<CaptainController>();
        // The owner is checked because a captain found in the area is not assumed to be the bot's
        // own. The out parameters are written only on success.
        if (captain && captain->OwnerPlayerIndex() == context.PlayerIndex) {
            entity = captain->EntityRef();
            cell = candidate;
            return true;
        }
    }
    return false;
}

bool BotCaptainMoveExecutor::MoveOrSwapTo(BotContext& context, const Engine::Ref<MapCell>& target, const std::string&)
{
    if (IsPvpMatch() || !target || !target->IsUsable())
        return false;
    // Every success path goes through this, including the ones that submit nothing, so a captain
    // already in place also renews the time stamp.
    const auto done = [&context] {
        context.Memory.LastCaptainMoveTime = BotContext::Now();
        return true;
    };
    if (target->IsAvailable()) {
        BotCommandBridge::SubmitCaptainMove(
            context.PlayerIndex, BotCommandBridge::ToFixedPosition(target->WorldPosition()));
        return done();
    }
    const Engine::Ref<ICellPlaceable> occupant = target->Occupant();
    if (const auto captain = Engine::RefCast<CaptainController>(occupant);
        captain && captain->OwnerPlayerIndex() == context.PlayerIndex)
        return done();
    // A swap would move this hero too, so a movement lock on it rules the swap out.
    if (const auto hero = Engine::RefCast<HeroController>(occupant); hero && hero->IsMovementLocked())
        return false;
    Lockstep::EntityHandle captainEntity;
    Engine::Ref<MapCell> captainCell;
    if (!TryFindOwnCaptain(context, captainEntity, captainCell))
        return false;
    if (captainCell == target)
        return done();
    // Units other than heroes and captains have no entity here and cannot be swapped. A valid
    // entity also proves that `occupant` is not null, which the owner lookup below needs.
    const Lockstep::EntityHandle other = ResolveEntity(occupant);
    if (!other)
        return false;
    // The positions are crosswise: first the target cell, where the captain goes, then the
    // captain's old cell for the other unit.
    BotCommandBridge::SubmitUnitSwap(captainEntity, other, context.PlayerIndex, occupant->OwnerPlayerIndex(),
        BotCommandBridge::ToFixedPosition(target->WorldPosition()),
        BotCommandBridge::ToFixedPosition(captainCell->WorldPosition()));
    return done();
}

} // namespace Morvane::Template
