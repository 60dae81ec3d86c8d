/*
 * Carries the requested speed as one fixed-point value, which is the command's entire content.
 */
#pragma once

#include "simulation/SimulationTypes.h"

/// Changes the game speed.
class GameSpeedCommand final : public Lockstep::CommandOf<GameSpeedCommand, 22> {
public:
    static constexpr const char* CommandName = "GameSpeedCommand";

    Fixed TargetSpeed;

    void Serialize(Lockstep::BitStream& stream) override { stream.Serialize(TargetSpeed); }
};
