/*
 * Ties a slot to the nickname and document id of the player behind its recording.
 */
#pragma once

#include "simulation/SimulationTypes.h"

#include <optional>
#include <string>

/// Names the human whose recorded play a bot lane replays.
class PvpApplyBotOwnerCommand final : public Lockstep::CommandOf<PvpApplyBotOwnerCommand, 34> {
public:
    static constexpr const char* CommandName = "PvpApplyBotOwnerCommand";

    int32_t Slot = 0;
    // An optional keeps a name that was not given apart from one that is given but blank;
    // DocumentId works alike.
    std::optional<std::string> OwnerNickname;
    std::optional<std::string> DocumentId;

    void Serialize(Lockstep::BitStream& stream) override
    {
        stream.Serialize(Slot);
        stream.Serialize(OwnerNickname);
        stream.Serialize(DocumentId);
    }
};
