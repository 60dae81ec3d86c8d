/*
 * Stores the owner nickname and document id that commands name for a slot in the match globals.
 * Each player's command is read once per update, and a later player's text replaces an earlier one
 * for the same slot.
 */
#include "simulation/systems/slots/PvpBotOwnerSystem.h"

#include "simulation/commands/PvpApplyBotOwnerCommand.h"
#include "simulation/state/MatchGlobals.h"

namespace {

bool Usable(const std::optional<std::string>& text, size_t capacity)
{
    return text.has_value() && !text->empty() && text->size() <= capacity;
}

} // namespace

void PvpBotOwnerSystem::Update(Frame& frame)
{
    for (int32_t player = 0; player < frame.PlayerCount(); ++player) {
        const auto* base = frame.GetPlayerCommand(player);
        const auto* command = base != nullptr ? base->As<PvpApplyBotOwnerCommand>() : nullptr;
        if (command == nullptr || command->Slot < 0 || command->Slot >= SLOT_COUNT)
            continue;
        auto& owner = Globals(frame).PvpBotOwners[size_t(command->Slot)];
        // The two texts are judged separately: an absent, empty or too long one leaves the stored
        // value as it was, while the other is still written.
        const bool nickname = Usable(command->OwnerNickname, decltype(owner.Nickname)::Capacity);
        const bool documentId = Usable(command->DocumentId, decltype(owner.DocumentId)::Capacity);
        if (nickname)
            owner.Nickname.TryAssign(*command->OwnerNickname);
        if (documentId)
            owner.DocumentId.TryAssign(*command->DocumentId);
    }
}
