/*
 * Keeps a zone's owner, place and soda type as plain data, which Visit passes to a field visitor
 * in declaration order.
 */
#pragma once

#include "simulation/SimulationTypes.h"

#include <array>

/// A soda zone left at a hero's position.
struct SodaSelfZoneComponent {
    static constexpr int32_t Kind = 9;

    EntityHandle OwnerHero;
    FixedVector2 Position;
    int32_t SodaType = 0;

    void Visit(Lockstep::FieldVisitor& visitor)
    {
        LOCKSTEP_FIELD(visitor, OwnerHero);
        LOCKSTEP_FIELD(visitor, Position);
        LOCKSTEP_FIELD(visitor, SodaType);
    }
};
