#pragma once

#include "simulation/SimulationTypes.h"

class SodaZoneCommand;
struct HeroComponent;
struct SodaSelfZoneComponent;

/// Self zones: an entity marking the spot a hero stood on when a re-roll left one, with the rolled type. A zone
/// stays when the hero moves, gives way to a new zone on the same spot and goes with its hero.
struct SodaSelfZoneLogic {
    /// About 0.01: two positions nearer than about 0.1 are one cell.
    static constexpr Fixed SameCellDistanceSqr = Fixed::FromRaw(655);

    static bool TryPlace(Frame& frame, EntityHandle heroEntity, int32_t sodaType);
    static void RemoveAt(Frame& frame, FixedVector2 position);
    static void Destroy(Frame& frame, EntityHandle zone, const SodaSelfZoneComponent& component);
    static void ReleaseOwnedBy(Frame& frame, EntityHandle heroEntity);
    static bool IsInPentagram(const Frame& frame, EntityHandle heroEntity);
};

/// The soda zone a hero stands for: rolled when the hero is placed, re-rolled by the player for magic stone.
struct SodaZoneLogic {
    static constexpr int32_t SODA_TYPE_COUNT = 5;
    static constexpr int32_t SELF_PROC_BP_MAX = 10000;
    static constexpr uint8_t RESOURCE_KIND_MAGIC_STONE = 1;

    static void Handle(Frame& frame, int32_t p, const SodaZoneCommand& command);
    static void Resolve(Frame& frame, int32_t lane, const SodaZoneCommand& command, bool accepted, uint8_t reason);
    static HeroComponent* TryGetOwnedHero(Frame& frame, EntityHandle heroEntity, int32_t playerIndex);
    static int32_t PickSodaType(Frame& frame);
    static bool RollSelfProc(Frame& frame, int32_t bp);
};
