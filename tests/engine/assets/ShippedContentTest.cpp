#include "engine/assets/ShippedContent.h"

#include "SourceDir.h"

#include <gtest/gtest.h>

namespace {

// The test program sits in the build's bin folder of the checkout, as the game does.
TEST(ShippedContent, IsTheNearestContentFolderAboveTheProgramThatHoldsTheMarker)
{
    const auto content = Engine::FindShippedContent("templates");
    ASSERT_TRUE(content);
    EXPECT_TRUE(std::filesystem::equivalent(*content, MorvaneSourceDir() / "content"));
    EXPECT_FALSE(Engine::FindShippedContent("no-such-folder"));
}

} // namespace
