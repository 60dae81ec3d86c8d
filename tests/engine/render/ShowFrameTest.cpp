#include "RenderFixture.h"
#include "engine/base/Log.h"
#include "engine/render/Drawable.h"

#include <gtest/gtest.h>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using RenderTest::RenderFixture;

/// A drawable with a fault in its drawing, until it is mended.
class FailingDrawable final : public Engine::Drawable {
public:
    using Drawable::Drawable;
    bool failing = true;

protected:
    void Emit(Engine::Batcher&) const override
    {
        if (failing)
            throw std::runtime_error("the drawing broke");
    }
};

TEST_F(RenderFixture, AFrameWhoseDrawingFailsIsNotShownAndIsToldOnceUntilFramesAreShownAgain)
{
    // The game's loop shows its frames so: before, the failure left the loop and ended the game, with nothing logged.
    std::vector<std::string> logged;
    const int sink = Engine::Log::AddSink([&](Engine::Log::Level level, std::string_view, std::string_view message) {
        if (level >= Engine::Log::Level::Warning)
            logged.emplace_back(message);
    });
    EXPECT_TRUE(renderer->ShowFrame());
    FailingDrawable drawable(*renderer);
    for (int frame = 0; frame < 3; ++frame)
        EXPECT_FALSE(renderer->ShowFrame());
    drawable.failing = false;
    EXPECT_TRUE(renderer->ShowFrame());
    EXPECT_TRUE(renderer->ShowFrame());
    Engine::Log::RemoveSink(sink);
    EXPECT_EQ(logged,
        (std::vector<std::string> {
            "Drawing a frame: the drawing broke", "frames are shown again, after 3 that could not be drawn" }));
}

} // namespace
