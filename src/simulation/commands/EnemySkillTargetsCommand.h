/*
 * Carries one enemy skill's chosen cells and hero in a layout with a fixed number of cell slots.
 */
#pragma once

#include "simulation/SimulationTypes.h"

#include <array>

/// Targets of an enemy skill.
class EnemySkillTargetsCommand final : public Lockstep::CommandOf<EnemySkillTargetsCommand, 44> {
public:
    static constexpr const char* CommandName = "EnemySkillTargetsCommand";

    static constexpr int32_t MaxCells = 8;
    EntityHandle Target;
    int32_t CellCount = 0;
    std::array<int32_t, MaxCells> PackedCells {};
    EntityHandle TargetHero;

    void Serialize(Lockstep::BitStream& stream) override
    {
        stream.Serialize(Target);
        stream.Serialize(CellCount);
        // All eight slots are sent whatever CellCount says; with two cells filled, the other six
        // go out as their zero defaults.
        for (auto& cell : PackedCells)
            stream.Serialize(cell);
        stream.Serialize(TargetHero);
    }
};
