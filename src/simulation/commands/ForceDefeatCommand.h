/*
 * Has no fields to carry, so its arrival alone is the request.
 */
#pragma once

#include "simulation/SimulationTypes.h"

/// Loses the stage now.
class ForceDefeatCommand final : public Lockstep::CommandOf<ForceDefeatCommand, 41> {
public:
    static constexpr const char* CommandName = "ForceDefeatCommand";

    void Serialize(Lockstep::BitStream& stream) override { (void)stream; }
};
