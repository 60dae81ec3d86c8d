/*
 * Checks two skill services without playing a match: the geometry and empty-data results of the
 * path queries, and the tracker that counts placed nodes by skill key. The geometry functions are
 * static, so they are called without a service object. The tracker case is one running sequence,
 * in which the counts depend on the registrations made before them.
 */
#include "engine/base/BaseFixture.h"
#include "engine/scene/Node.h"
#include "game/battle/skills/services/PathQueryService.h"
#include "game/battle/skills/services/PlaceableSkillTracker.h"

#include <gtest/gtest.h>

namespace Morvane::Template {
namespace {

TEST(PathQueryService, ClipsSegmentsToTheCircle)
{
    // t0 and t1 are fractions of the way from a to b. In the first row the segment is 4 long,
    // enters the unit circle after 1 and leaves after 3, which gives 0.25 and 0.75. A start inside
    // the circle gives t0 = 0.
    struct Case {
        glm::vec3 a, b, c;
        float r;
        bool hits;
        float t0, t1;
    };
    const Case cases[] = {
        { { -2, 0, 0 }, { 2, 0, 0 }, { 0, 0, 0 }, 1, true, 0.25f, 0.75f },
        { { 0, 0, 0 }, { 4, 0, 0 }, { 0, 0, 0 }, 1, true, 0.0f, 0.25f },
        { { -2, 1, 0 }, { 2, 1, 0 }, { 0, 0, 0 }, 1, false, 0.0f, 0.0f }, // touches at one point only
        { { -2, 3, 0 }, { 2, 3, 0 }, { 0, 0, 0 }, 1, false, 0.0f, 0.0f },
        { { 0.5f, 0, 0 }, { 0.5f, 0, 0 }, { 0, 0, 0 }, 1, true, 0.0f, 0.0f }, // a point inside
    };
    for (const Case& c : cases) {
        float t0 = -1;
        float t1 = -1;
        EXPECT_EQ(PathQueryService::TryClipSegmentToCircle(c.a, c.b, c.c, c.r, t0, t1), c.hits);
        if (c.hits) {
            EXPECT_NEAR(t0, c.t0, 1e-5f);
            EXPECT_NEAR(t1, c.t1, 1e-5f);
        }
    }
    EXPECT_FLOAT_EQ(PathQueryService::PointToSegmentDistanceSqr({ 1, 2, 0 }, { 0, 0, 0 }, { 4, 0, 0 }), 4.0f);
    EXPECT_FLOAT_EQ(PathQueryService::PointToSegmentDistanceSqr({ 7, 4, 0 }, { 0, 0, 0 }, { 4, 0, 0 }), 25.0f);
    // So short a segment counts as its start point: 3² + 4² = 25, while the distance to its far
    // end would give about 24.994.
    EXPECT_FLOAT_EQ(PathQueryService::PointToSegmentDistanceSqr({ 3, 4, 0 }, { 0, 0, 0 }, { 0.001f, 0, 0 }), 25.0f);
}

TEST(PathQueryService, WithoutPathDataFallsBackToTheCentre)
{
    PathQueryService service({});
    EXPECT_EQ(service.GetRandomPositionOnPath(0), glm::vec3(0.0f));
    EXPECT_EQ(service.GetRandomPositionOnPathInRange(1, { 3, 4, 0 }, 2), glm::vec3(3, 4, 0));
    EXPECT_EQ(service.GetRandomPositionOnPvpLanePathInRange(0, { 3, 4, 0 }, 2), glm::vec3(3, 4, 0));
    EXPECT_FALSE(service.IsNearPath({ 0, 0, 0 }, 0, 100));
}

TEST(PlaceableSkillTracker, HandsBackTheOldestPastTheLimit)
{
    const auto a = Engine::Node::Create("a");
    const auto b = Engine::Node::Create("b");
    const auto c = Engine::Node::Create("c");
    PlaceableSkillTracker tracker;
    EXPECT_FALSE(tracker.Register(7, a, 2));
    EXPECT_FALSE(tracker.Register(7, b, 2));
    // The third entry exceeds the limit of 2, so the first one comes back and leaves the count.
    EXPECT_EQ(tracker.Register(7, c, 2), Engine::Ref<Engine::Node>(a));
    EXPECT_EQ(tracker.GetActiveCount(7), 2);
    tracker.Unregister(7, b);
    EXPECT_EQ(tracker.GetActiveCount(7), 1);
    EXPECT_EQ(tracker.GetActiveCount(8), 0);
    tracker.Clear();
    EXPECT_EQ(tracker.GetActiveCount(7), 0);
}

} // namespace
} // namespace Morvane::Template
