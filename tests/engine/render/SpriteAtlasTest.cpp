/*
 * Checks how SVG files under a folder become sprite frames: found by key, rasterised at a scale,
 * packed into the atlas pages that run-time pictures also use. The fixture writes a small set of
 * good and bad SVGs and collects logged errors, so a test can compare sizes, pivots and borders
 * with the file's text, then draw a frame and read pixels back. Region counts of the process-wide
 * shared atlas are compared with a count taken at the start of the test, since other holders may
 * already have regions there. Dropping the atlas, the sprites and the frame pointers separately
 * shows which of them keeps a region alive.
 */
#include "engine/render/SpriteAtlas.h"

#include "RenderFixture.h"
#include "engine/base/Log.h"
#include "engine/render/DynamicAtlas.h"
#include "engine/render/Sprite.h"

#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using namespace Engine;

class SpriteAtlasTest : public RenderTest::RenderFixture {
protected:
    // The base fixture comes first, and the sink last, so that errors logged while the base sets
    // up are not counted against a test.
    void SetUp() override
    {
        RenderFixture::SetUp();
        // The process id keeps test processes that run at the same time out of each other's files;
        // the removal below clears what an earlier process with the same id may have left.
        root = std::filesystem::path(testing::TempDir()) / ("sprites-" + std::to_string(::getpid()));
        std::filesystem::remove_all(root);
        std::filesystem::create_directories(root / "fx");
        Write("fx/square.svg",
            R"(<svg xmlns="http://www.w3.org/2000/svg" width="40" height="20"><rect width="40" height="20" fill="#ff0000"/></svg>)");
        Write("fx/view box.svg",
            R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 30 60" data-slice="1 2 3 4"><rect width="30" height="60" fill="#00ff00"/></svg>)");
        Write("fx/character.svg",
            R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="-100 -200 200 220" width="100" height="110" data-pivot="0 -20" data-slice="20 0 0 0"><circle r="50"/></svg>)");
        Write("fx/placed.svg",
            R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="-10 -30 40 40" width="40" height="40"><circle r="5"/></svg>)");
        Write("fx/broken.svg", "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"10\" height=\"10\">\n<rect>\n");
        Write("fx/sizeless.svg", "<?xml version=\"1.0\"?>\n<svg xmlns=\"http://www.w3.org/2000/svg\"><rect/></svg>\n");
        sink = Log::AddSink([this](Log::Level level, std::string_view tag, std::string_view message) {
            if (level == Log::Level::Error)
                errors.emplace_back(message);
        });
    }
    void TearDown() override
    {
        // The sink's lambda holds this fixture's pointer, so it has to go before the fixture does.
        Log::RemoveSink(sink);
        std::filesystem::remove_all(root);
        RenderFixture::TearDown();
    }
    // The temporary stream closes at the end of the statement, so the text is on disk before an
    // atlas looks for it. The folder must exist already, as a stream does not create one.
    void Write(const std::string& name, const std::string& text) { std::ofstream(root / name) << text; }

    std::filesystem::path root;
    std::vector<std::string> errors;
    int sink = 0;
};

TEST_F(SpriteAtlasTest, RasterisesSvgFilesByKeyAtTheWindowsScale)
{
    SpriteAtlas atlas(root, window->Scale());
    const auto square = atlas.Find("fx/square");
    ASSERT_TRUE(square);
    EXPECT_FALSE(square->isFallback);
    EXPECT_EQ(square->size, glm::vec2(40, 20)); // units, whatever the scale
    EXPECT_EQ(atlas.Find("fx/square"), square);
    // UVs are fractions of a page, so their width times the page size is the width in texels: 40
    // units at scale 0.5 take 20.
    const float texels = (square->uvBottomRight.x - square->uvTopLeft.x) * SpriteAtlas::PageSize;
    EXPECT_FLOAT_EQ(texels, 40 * window->Scale());

    const auto viewBox = atlas.Find("fx/view box");
    EXPECT_EQ(viewBox->size, glm::vec2(30, 60));
    EXPECT_EQ(viewBox->borders, (SliceBorders { 1, 4, 3, 2 }));
    EXPECT_EQ(viewBox->pivot, glm::vec2(0.5f, 0.5f)); // a viewBox from 0 0: the centre

    // Pivots and slices are in the viewBox's units; a placed viewBox pivots on the SVG origin.
    const auto character = atlas.Find("fx/character");
    EXPECT_EQ(character->size, glm::vec2(100, 110));
    EXPECT_FLOAT_EQ(character->pivot.x, 0.5f);
    // The viewBox starts at y -200 and is 220 high, so the pivot at -20 lies 180 below its top;
    // SVG's y runs down and the pivot's runs up, hence the 1 minus.
    EXPECT_FLOAT_EQ(character->pivot.y, 1 - 180.0f / 220);
    // The slice of 20 is in a viewBox 200 wide shown at a width of 100, so it halves to 10.
    EXPECT_FLOAT_EQ(character->borders.left, 10);
    EXPECT_EQ(atlas.Find("fx/placed")->pivot, glm::vec2(0.25f, 0.25f));
    EXPECT_TRUE(errors.empty());

    Sprite sprite(*renderer);
    sprite.SetFrame(square);
    sprite.SetPosition({ 540, 960 });
    // Ten times 40 × 20 is 400 × 200 units, so 170 and 70 from the centre are still inside and 210
    // is just past the edge.
    sprite.SetTransform(Affine2::Trs({ 540, 960 }, 0, { 10, 10 }));
    Frame();
    EXPECT_RGB(At(540, 960), 255, 0, 0);
    EXPECT_RGB(At(540 + 170, 960 + 70), 255, 0, 0);
    EXPECT_RGB(At(540 + 210, 960), 0, 0, 0);
}

TEST_F(SpriteAtlasTest, ReRasterisesInPlaceWhenTheScaleChanges)
{
    SpriteAtlas atlas(root, 0.5f);
    const auto square = atlas.Find("fx/square");
    atlas.SetScale(2);
    // The frame is the one found before the change and is not looked up again, so holders of old
    // pointers must see the new UVs.
    const float texels = (square->uvBottomRight.x - square->uvTopLeft.x) * SpriteAtlas::PageSize;
    EXPECT_FLOAT_EQ(texels, 80);
    EXPECT_EQ(square->size, glm::vec2(40, 20));
}

TEST_F(SpriteAtlasTest, FollowsTheWindowsScaleWhenTheWindowIsResized)
{
    SpriteAtlas atlas(root, window->Scale());
    const auto square = atlas.Find("fx/square");
    window->SetSize(1080, 1920);
    ASSERT_FLOAT_EQ(window->Scale(), 1);
    Frame();
    EXPECT_FLOAT_EQ(atlas.Scale(), 1);
    EXPECT_FLOAT_EQ((square->uvBottomRight.x - square->uvTopLeft.x) * SpriteAtlas::PageSize, 40);
}

TEST_F(SpriteAtlasTest, BadSpritesGiveOneErrorWithFileAndLineAndAVisibleStandIn)
{
    struct Case {
        const char* key;
        const char* where; // the start of the error
        const char* what;
    };
    const Case cases[] = {
        { "fx/broken", "fx/broken.svg:3: ", "broken SVG" },
        { "fx/sizeless", "fx/sizeless.svg:2: ", "needs a width and height" },
        { "fx/missing", "fx/missing.svg:1: ", "missing" },
        { "../escape", ":1: ", "not a sprite key" },
        { "fx//double", ":1: ", "not a sprite key" },
    };
    SpriteAtlas atlas(root, window->Scale());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        errors.clear();
        std::shared_ptr<const SpriteFrame> frame;
        ASSERT_NO_THROW(frame = atlas.Find(c.key));
        ASSERT_TRUE(frame);
        EXPECT_TRUE(frame->isFallback);
        EXPECT_GT(frame->size.x, 0);
        ASSERT_EQ(errors.size(), 1u);
        // Looked for anywhere in the message, so a refused key is held only to the line number,
        // whatever name comes before it.
        EXPECT_NE(errors[0].find(c.where), std::string::npos) << errors[0];
        EXPECT_NE(errors[0].find(c.what), std::string::npos) << errors[0];
        atlas.Find(c.key);
        EXPECT_EQ(errors.size(), 1u) << "reported once";
    }
    EXPECT_FALSE(atlas.Exists("../escape"));
    EXPECT_TRUE(atlas.Exists("fx/square"));

    // The stand-in draws, in plain sight.
    Sprite sprite(*renderer);
    sprite.SetFrame(atlas.Find("fx/broken"));
    sprite.SetPosition({ 540, 960 });
    Frame();
    const auto shown = At(540 + 20, 960 + 5);
    EXPECT_GT(shown[0] + shown[1] + shown[2], 60);
}

TEST_F(SpriteAtlasTest, PreloadsTheGamesOwnSprites)
{
    SpriteAtlas atlas(RenderTest::SourceDir() / "content" / "sprites", window->Scale());
    const size_t count = atlas.Preload();
    EXPECT_GE(count, 2u);
    // The message is evaluated only when the check fails, so front() is not called on an empty
    // list.
    EXPECT_TRUE(atlas.Errors().empty()) << atlas.Errors().front();
    const auto panel = atlas.Find("ui/panels/violet");
    EXPECT_FALSE(panel->isFallback);
    EXPECT_FALSE(panel->borders.IsZero());
    // Packed tight: the game's art at half scale fits a few pages.
    EXPECT_LE(atlas.PageCount(), count / 150 + 1);
}

TEST_F(SpriteAtlasTest, SpritesShareThePagesOfTextAndGiveThemBackWhenDrawnAgain)
{
    DynamicAtlas& shared = DynamicAtlas::Shared();
    const size_t before = shared.RegionCount();
    auto atlas = std::make_unique<SpriteAtlas>(root, window->Scale());
    const auto square = atlas->Find("fx/square");
    const auto character = atlas->Find("fx/character");
    EXPECT_EQ(shared.RegionCount(), before + 2);
    // A sprite beside a picture made at run time and the renderer's white block: one page, one draw call.
    const Image plain { 8, 8, std::vector<uint8_t>(8 * 8 * 4, 255) };
    const auto text = DynamicAtlas::MakeFrame(plain, 1);
    EXPECT_EQ(square->texture, text->texture);
    EXPECT_EQ(character->texture, renderer->WhiteFrame()->texture);
    Sprite a(*renderer), b(*renderer), c(*renderer);
    a.SetFrame(square);
    b.SetFrame(text);
    c.SetFrame(character);
    a.SetPosition({ 300, 900 });
    b.SetPosition({ 500, 900 });
    c.SetPosition({ 700, 900 });
    Frame();
    EXPECT_RGB(At(300, 900), 255, 0, 0);
    EXPECT_EQ(renderer->LastFrame().drawCalls, 1u);

    // Drawn again at another scale, each sprite takes one region again; a gone atlas gives back those that nobody
    // holds.
    atlas->SetScale(1);
    // The two sprites and the run-time picture; had the old regions stayed taken, it would be
    // five.
    EXPECT_EQ(shared.RegionCount(), before + 3);
    a.SetFrame(nullptr);
    c.SetFrame(nullptr);
    atlas.reset();
    // The sprites have let go, but the local pointers still hold both frames, so their regions
    // outlive the atlas.
    EXPECT_EQ(shared.RegionCount(), before + 3);
}

TEST_F(SpriteAtlasTest, AFrameHeldPastItsAtlasKeepsItsTexelsUntilLetGo)
{
    DynamicAtlas& shared = DynamicAtlas::Shared();
    const size_t before = shared.RegionCount();
    auto atlas = std::make_unique<SpriteAtlas>(root, window->Scale());
    std::shared_ptr<const SpriteFrame> kept = atlas->Find("fx/square");
    // The result is dropped, which leaves the atlas as the only holder: this region is the one
    // given back below.
    atlas->Find("fx/character");
    atlas.reset();
    ASSERT_EQ(shared.RegionCount(), before + 1);

    // Pictures packed now, as many as fill what the atlas gave back and more, land beside it, never on it.
    Sprite sprite(*renderer);
    sprite.SetFrame(kept);
    sprite.SetPosition({ 540, 960 });
    const DynamicAtlas::Region& held = kept->packed->Region();
    std::vector<uint8_t> pixels(size_t(held.width) * size_t(held.height) * 4, 0);
    for (size_t i = 0; i < pixels.size(); i += 4)
        pixels[i + 1] = pixels[i + 3] = 255;
    const Image green { held.width, held.height, std::move(pixels) };
    // Keeps all the pictures alive at once; otherwise each could reuse the place of the one before
    // it and the space would never fill.
    std::vector<std::shared_ptr<SpriteFrame>> others;
    for (int i = 0; i < 64; ++i) {
        others.push_back(DynamicAtlas::MakeFrame(green, 1));
        const DynamicAtlas::Region& other = others.back()->packed->Region();
        // Strict comparisons let neighbours touch: a picture starting at x 20 does not overlap one
        // that covers 0 to 20. Regions on different textures cannot overlap.
        const bool overlaps = other.texture == held.texture && other.x < held.x + held.width
            && held.x < other.x + other.width && other.y < held.y + held.height && held.y < other.y + other.height;
        EXPECT_FALSE(overlaps) << "picture " << i;
    }
    Frame();
    // Red is the kept sprite's own colour; green would mean that a later picture was written over
    // its texels.
    EXPECT_RGB(At(540, 960), 255, 0, 0);

    // The sprite, the list and the local pointer each hold frames, so all three must let go before
    // the count can return to where it began.
    sprite.SetFrame(nullptr);
    others.clear();
    kept.reset();
    EXPECT_EQ(shared.RegionCount(), before);
}

} // namespace
