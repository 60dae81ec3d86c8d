#pragma once

#include "simulation/SimulationTypes.h"

#include <array>

/// A pentagram shaman; Order is its position 0..2.
struct PentagramShamanComponent {
    static constexpr int32_t Kind = 8;

    int32_t Order = 0;

    void Visit(Lockstep::FieldVisitor& visitor) { LOCKSTEP_FIELD(visitor, Order); }
};
