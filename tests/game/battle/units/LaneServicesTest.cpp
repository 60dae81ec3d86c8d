/*
 * Feeds two lane services values keyed by slot and source object, then reads the sums back after
 * each change, so every expectation depends on the calls before it.
 */
#include "engine/base/Object.h"
#include "game/battle/units/status/GlobalDefenseReductionService.h"
#include "game/battle/units/status/GlobalSlowService.h"

#include <gtest/gtest.h>

namespace Morvane::Template {
namespace {

// Adds nothing to the base object, since the services only need distinct identities to tell a and
// b apart.
class Source final : public Engine::Object { };

TEST(GlobalDefenseReductionService, SumsEachSlotsSourcesAndForgetsEmptySlots)
{
    GlobalDefenseReductionService service;
    const auto a = Engine::New<Source>();
    const auto b = Engine::New<Source>();
    service.SetReduction(0, a.Get(), 10);
    service.SetReduction(0, b.Get(), 5);
    service.SetReduction(1, a.Get(), 2);
    service.SetReduction(0, a.Get(), 7); // one value per source
    service.SetReduction(-1, a.Get(), 100);
    // The 7 replaced a's 10, so slot 0 holds 7 + 5; slot 1's 2 brings the total to 14, and slot -1
    // adds nothing.
    EXPECT_FLOAT_EQ(service.GetReduction(0), 12);
    EXPECT_FLOAT_EQ(service.GetTotalReduction(), 14);
    service.SetReduction(0, a.Get(), 0);
    // A negative value counts as none: the slot reads 0, not -1.
    service.SetReduction(0, b.Get(), -1);
    EXPECT_FLOAT_EQ(service.GetReduction(0), 0);
    EXPECT_FLOAT_EQ(service.GetTotalReduction(), 2);
}

TEST(GlobalSlowService, OutsidePvpOneLaneCarriesEverySlowHeld)
{
    GlobalSlowService service;
    const auto a = Engine::New<Source>();
    const auto b = Engine::New<Source>();
    service.SetSlow(0, a.Get(), 0.2f);
    service.SetSlow(1, b.Get(), 0.15f);
    service.SetSlow(4, b.Get(), 0.5f); // no such lane
    // Lane 0 also carries lane 1's slow: 0.2 + 0.15.
    EXPECT_FLOAT_EQ(service.GetSendRate(0), 0.35f);
    service.SetSlow(0, a.Get(), 0);
    EXPECT_FLOAT_EQ(service.GetSendRate(0), 0.15f);
    service.Clear();
    EXPECT_FLOAT_EQ(service.GetSendRate(0), 0);
}

} // namespace
} // namespace Morvane::Template
