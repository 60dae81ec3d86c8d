#pragma once

#include "simulation/SimulationTypes.h"

/// Adds shield.
class AddShieldCommand final : public Lockstep::CommandOf<AddShieldCommand, 36> {
public:
    static constexpr const char* CommandName = "AddShieldCommand";

    int32_t Amount = 0;

    void Serialize(Lockstep::BitStream& stream) override { stream.Serialize(Amount); }
};
