/*
 * Feeds hand-built simulation events to a self zone tracker and follows its known and pending
 * counts. A zone of the given hero adds one entry to both, a repeat or another hero's zone adds
 * none, and flushing through a launcher empties the pending ones.
 */
#include "game/battle/skills/impl/SodaSelfZoneTracker.h"
#include "game/battle/skills/impl/SodaThrowLauncher.h"
#include "game/battle/units/common/DamageInfo.h"
#include "simulation/events/SimulationEvents.h"

#include <gtest/gtest.h>

namespace Morvane::Template {
namespace {

EventSodaSelfZoneChangedEvent Zone(int key, int owner, int sodaType)
{
    EventSodaSelfZoneChangedEvent e;
    e.ZoneEntity = Lockstep::EntityHandle { key, 1 };
    e.OwnerHero = Lockstep::EntityHandle { owner, 1 };
    e.SodaType = sodaType;
    return e;
}

TEST(SodaSelfZoneTracker, PairsEachSimulationZoneWithOneProjectileAndForgetsRemovedOnes)
{
    const Lockstep::EntityHandle hero { 17, 1 };
    SodaSelfZoneTracker tracker;
    tracker.HandleChanged(Zone(40, 17, 3), hero);
    tracker.HandleChanged(Zone(40, 17, 3), hero); // the same key again before a flush
    tracker.HandleChanged(Zone(41, 99, 2), hero); // another hero's zone
    EXPECT_EQ(tracker.KnownCount(), 1u);
    EXPECT_EQ(tracker.PendingCount(), 1u) << "one projectile for a key";

    tracker.HandleChanged(Zone(42, 17, 1), hero);
    // Soda type 0 reports the removal: zone 42 drops out of both counts, which leaves the 1 that
    // zone 40 holds.
    tracker.HandleChanged(Zone(42, 17, 0), hero); // gone before it was placed
    EXPECT_EQ(tracker.PendingCount(), 1u) << "a removed pending zone is never placed";
    EXPECT_EQ(tracker.KnownCount(), 1u);

    // With an empty projectile manager and owner, the launcher serves only to let the flush run;
    // the counts are checked, not a throw.
    const Engine::Owned<SodaThrowLauncher> launcher = Engine::New<SodaThrowLauncher>(
        Engine::Owned<ProjectileManager>(), Engine::Ref<IUnit>(), 0, "", 0.0f, glm::vec3(0.0f), 0.0f);
    tracker.Flush(*launcher, { 0.1f, 0.2f, 0.3f, 0.4f, 0.5f }, 1, 17, DamageInfo());
    EXPECT_EQ(tracker.PendingCount(), 0u);
    EXPECT_FALSE(tracker.TryAttach({}, 77)) << "an unknown key";
    tracker.Remove(40);
    EXPECT_EQ(tracker.KnownCount(), 0u);
}

} // namespace
} // namespace Morvane::Template
