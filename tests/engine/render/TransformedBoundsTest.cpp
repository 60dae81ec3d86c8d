/*
 * Holds the bounds of a rectangle placed by a transform against results worked out by hand, one
 * table row per kind of transform.
 */
#include "engine/render/Geometry.h"

#include <gtest/gtest.h>

namespace Engine {
namespace {

TEST(TransformedBounds, HoldAllFourCornersOfThePlacedRectangle)
{
    const Rect centred { -1, -0.5f, 2, 1 }; // 2 × 1 about the origin
    struct Case {
        const char* name;
        Affine2 transform;
        // For the eighth turn, the corner (1, 0.5) reaches (1 + 0.5) × 0.70711 = 1.06066 along one
        // axis, so the box runs from -1.06066 and is 2.12132 wide and high.
        Rect bounds;
    } const cases[] = {
        { "unmoved", {}, centred },
        { "moved", Affine2::Translation({ 10, 20 }), { 9, 19.5f, 2, 1 } },
        { "a quarter turn swaps width and height", Affine2::Rotation(90), { -0.5f, -1, 1, 2 } },
        { "mirrored", Affine2::Scale({ -3, 1 }), { -3, -0.5f, 6, 1 } },
        { "an eighth turn widens both", Affine2::Rotation(45), { -1.06066f, -1.06066f, 2.12132f, 2.12132f } },
    };
    for (const auto& c : cases) {
        const Rect got = TransformedBounds(c.transform, centred);
        EXPECT_NEAR(got.x, c.bounds.x, 1e-4f) << c.name;
        EXPECT_NEAR(got.y, c.bounds.y, 1e-4f) << c.name;
        EXPECT_NEAR(got.width, c.bounds.width, 1e-4f) << c.name;
        EXPECT_NEAR(got.height, c.bounds.height, 1e-4f) << c.name;
    }
}

} // namespace
} // namespace Engine
