/*
 * Distributes the banned heroes as three indices that are all sent each time.
 */
#pragma once

#include "simulation/SimulationTypes.h"

#include <array>

/// The PvP hero ban.
class PvpApplyBanCommand final : public Lockstep::CommandOf<PvpApplyBanCommand, 33> {
public:
    static constexpr const char* CommandName = "PvpApplyBanCommand";

    // An entry of -1 is an unused place, since 0 could be a hero.
    std::array<int32_t, 3> BannedHeroes { -1, -1, -1 };

    void Serialize(Lockstep::BitStream& stream) override
    {
        for (auto& hero : BannedHeroes)
            stream.Serialize(hero);
    }
};
