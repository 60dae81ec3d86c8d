/*
 * Takes the command over from the caller: the batch path moves it on, while the direct path passes
 * it by reference and destroys it on return.
 */
#include "game/battle/rules/session/UnitOpCommandSender.h"

#include "game/battle/rules/QuantumViewFrame.h"
#include "game/battle/rules/session/FrameBatchService.h"
#include "game/battle/rules/session/LocalPlayerSlotResolver.h"
#include "game/core/patterns/SceneServiceLocator.h"
#include "lockstep/Runner.h"

namespace Morvane::Template {

void UnitOpCommandSender::Send(std::unique_ptr<Lockstep::Command> command)
{
    if (SceneServiceLocator* locator = SceneServiceLocator::Instance()) {
        if (const Engine::Ref<FrameBatchService> batch = locator->Get<FrameBatchService>()) {
            batch->EnqueueUnitOp(std::move(command));
            // The command has been moved away by now, so the direct path must not run too.
            return;
        }
    }
    Lockstep::Runner* game = QuantumViewFrame::RunningGame();
    if (!game || !command)
        return;
    // Until the resolver has an answer, commands go out for slot 0.
    const int32_t slot = LocalPlayerSlotResolver::IsResolved() ? LocalPlayerSlotResolver::UserSlot() : 0;
    game->Send(slot, *command);
}

} // namespace Morvane::Template
