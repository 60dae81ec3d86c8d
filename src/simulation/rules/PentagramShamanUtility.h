#pragma once

#include "simulation/SimulationTypes.h"

/// Queries about the pentagram's shamans and hero slots.
struct PentagramShamanUtility {
    static constexpr int32_t HERO_SLOT_COUNT = 6;
    static constexpr int32_t SHAMAN_SLOT_COUNT = 3;

    /// The first shaman, in order, that is set, is an enemy, is not dead and has health left; else null.
    static EntityHandle GetCurrentTarget(const Frame& frame);
    /// Only the current shaman takes damage.
    static bool IsDamageable(const Frame& frame, EntityHandle shaman);
    /// Whether the hero occupies one of the six hero slots.
    static bool IsHeroInPentagram(const Frame& frame, EntityHandle hero);
};
