#include "engine/render/DynamicAtlas.h"

#include "RenderFixture.h"
#include "engine/base/Random.h"
#include "engine/render/Sprite.h"

#include <array>
#include <gtest/gtest.h>
#include <vector>

namespace {

using namespace Engine;

class DynamicAtlasTest : public RenderTest::RenderFixture {
protected:
    static std::vector<uint8_t> Solid(int width, int height, uint8_t r, uint8_t g, uint8_t b)
    {
        std::vector<uint8_t> pixels(size_t(width) * size_t(height) * 4);
        for (size_t i = 0; i < pixels.size(); i += 4) {
            pixels[i] = r;
            pixels[i + 1] = g;
            pixels[i + 2] = b;
            pixels[i + 3] = 255;
        }
        return pixels;
    }
    DynamicAtlas::Region Add(DynamicAtlas& atlas, int width, int height)
    {
        const auto region = atlas.Add(width, height, Solid(width, height, 255, 255, 255));
        EXPECT_TRUE(region) << width << " x " << height;
        return region.value_or(DynamicAtlas::Region {});
    }
    /// No two live regions share a texel, padding included, and all lie inside their page.
    static void ExpectApart(const std::vector<DynamicAtlas::Region>& regions)
    {
        constexpr int P = DynamicAtlas::Padding;
        for (size_t i = 0; i < regions.size(); ++i) {
            const auto& a = regions[i];
            ASSERT_GE(a.x - P, 0);
            ASSERT_GE(a.y - P, 0);
            ASSERT_LE(a.x + a.width + P, DynamicAtlas::PageSize);
            ASSERT_LE(a.y + a.height + P, DynamicAtlas::PageSize);
            for (size_t j = i + 1; j < regions.size(); ++j) {
                const auto& b = regions[j];
                const bool apart = a.page != b.page || a.x + a.width + P <= b.x - P || b.x + b.width + P <= a.x - P
                    || a.y + a.height + P <= b.y - P || b.y + b.height + P <= a.y - P;
                ASSERT_TRUE(apart) << i << " and " << j;
            }
        }
    }
};

TEST_F(DynamicAtlasTest, PacksPicturesApartOnSharedPagesAndRefusesWhatIsTooLarge)
{
    DynamicAtlas atlas;
    std::vector<DynamicAtlas::Region> regions;
    for (int i = 0; i < 300; ++i)
        regions.push_back(Add(atlas, 20 + i % 7 * 31, 12 + i % 5 * 9));
    EXPECT_EQ(atlas.PageCount(), 1u);
    EXPECT_EQ(atlas.RegionCount(), 300u);
    ExpectApart(regions);
    const auto& first = regions.front();
    EXPECT_EQ(first.texture, atlas.Page(0));
    EXPECT_FLOAT_EQ(first.uvTopLeft.x * DynamicAtlas::PageSize, float(first.x));
    EXPECT_FLOAT_EQ((first.uvBottomRight.y - first.uvTopLeft.y) * DynamicAtlas::PageSize, float(first.height));

    EXPECT_FALSE(atlas.Add(DynamicAtlas::LargestPacked + 1, 8, Solid(DynamicAtlas::LargestPacked + 1, 8, 0, 0, 0)));
    EXPECT_FALSE(atlas.Add(0, 8, {}));
    EXPECT_THROW(atlas.Add(4, 4, Solid(4, 3, 0, 0, 0)), std::invalid_argument);

    // A full page starts another.
    for (int i = 0; i < 20; ++i)
        regions.push_back(Add(atlas, 1000, 1000));
    EXPECT_GT(atlas.PageCount(), 1u);
    ExpectApart(regions);
}

TEST_F(DynamicAtlasTest, FreedRegionsAreReusedSoALongRunDoesNotGrow)
{
    DynamicAtlas atlas;
    // A freed region goes to the next picture that fits it.
    const auto a = Add(atlas, 100, 40);
    const auto b = Add(atlas, 100, 40);
    atlas.Remove(a);
    const auto c = Add(atlas, 90, 38);
    EXPECT_EQ(c.x, a.x);
    EXPECT_EQ(c.y, a.y);
    atlas.Remove(b);
    atlas.Remove(c);
    EXPECT_EQ(atlas.UsedArea(), 0u);
    EXPECT_EQ(atlas.RegionCount(), 0u);
    // Removing twice, or a region of another atlas, changes nothing, also while its shelf holds others: its texels
    // are handed out once.
    atlas.Remove(c);
    EXPECT_EQ(atlas.RegionCount(), 0u);
    const auto d = Add(atlas, 100, 40), e = Add(atlas, 100, 40), f = Add(atlas, 100, 40);
    ASSERT_EQ(e.y, d.y);
    atlas.Remove(e);
    atlas.Remove(e);
    atlas.Remove(d);
    atlas.Remove(d);
    DynamicAtlas other;
    atlas.Remove(Add(other, 100, 40));
    EXPECT_EQ(atlas.RegionCount(), 1u);
    EXPECT_EQ(atlas.UsedArea(), size_t(104 * 44));
    const std::vector<DynamicAtlas::Region> after { f, Add(atlas, 100, 40), Add(atlas, 100, 40), Add(atlas, 100, 40) };
    ExpectApart(after);
    for (const auto& region : after)
        atlas.Remove(region);
    EXPECT_EQ(atlas.RegionCount(), 0u);

    // Texts come and go in every size, a few hundred alive at a time, as over many matches: the pages stay few.
    Random random(7);
    std::vector<DynamicAtlas::Region> live;
    size_t mostPages = 0;
    for (int step = 0; step < 20000; ++step) {
        if (live.size() < 400 && (live.size() < 200 || random.Range(0, 2) == 0)) {
            live.push_back(Add(atlas, random.Range(8, 400), random.Range(8, 120)));
        } else {
            const size_t gone = size_t(random.Range(0, int(live.size())));
            atlas.Remove(live[gone]);
            live.erase(live.begin() + long(gone));
        }
        mostPages = std::max(mostPages, atlas.PageCount());
    }
    ExpectApart(live);
    RecordProperty("most_pages", int(mostPages));
    // 400 regions of at most 404 × 124 texels fill about two pages; fragmentation may add one.
    EXPECT_LE(mostPages, 4u);
    for (const auto& region : live)
        atlas.Remove(region);
    EXPECT_EQ(atlas.UsedArea(), 0u);
    // One page is kept for what comes next; the others are dropped.
    std::vector<uint32_t> kept;
    for (uint32_t i = 0; i < atlas.PageCount(); ++i)
        if (atlas.Page(i))
            kept.push_back(i);
    ASSERT_EQ(kept.size(), 1u);
    // The emptied page takes a full-height picture again: its shelves were given back.
    EXPECT_EQ(Add(atlas, 1000, 1000).page, kept.front());
}

TEST_F(DynamicAtlasTest, AFrameShowsItsPixelsAndGivesItsRegionBackWhenLetGo)
{
    DynamicAtlas& atlas = DynamicAtlas::Shared();
    const size_t before = atlas.RegionCount();
    Image red { 40, 30, Solid(40, 30, 255, 0, 0) }, blue { 40, 30, Solid(40, 30, 0, 0, 255) };
    auto frame = DynamicAtlas::MakeFrame(red, window->Scale(), "red");
    auto other = DynamicAtlas::MakeFrame(blue, window->Scale(), "blue");
    EXPECT_EQ(atlas.RegionCount(), before + 2);
    EXPECT_EQ(frame->texture, other->texture);
    EXPECT_EQ(frame->size, glm::vec2(80, 60)); // units at half scale

    Sprite left(*renderer), right(*renderer);
    left.SetFrame(frame);
    right.SetFrame(other);
    left.SetPosition({ 300, 900 });
    right.SetPosition({ 700, 900 });
    Frame();
    EXPECT_RGB(At(300, 900), 255, 0, 0);
    EXPECT_RGB(At(700, 900), 0, 0, 255);
    // Both come from one page: one draw call.
    EXPECT_EQ(renderer->LastFrame().drawCalls, 1u);

    left.SetFrame(nullptr);
    frame.reset();
    EXPECT_EQ(atlas.RegionCount(), before + 1);
    // Too large for a page: a texture of its own, still shown.
    const int wide = DynamicAtlas::LargestPacked + 8;
    auto large = DynamicAtlas::MakeFrame(Image { wide, 4, Solid(wide, 4, 0, 255, 0) }, 1);
    EXPECT_NE(large->texture, other->texture);
    EXPECT_EQ(large->size, glm::vec2(float(wide), 4));
    EXPECT_EQ(atlas.RegionCount(), before + 1);
}

// The pages are layers of one texture array: pictures of two pages taking turns in the draw order share one draw
// call, a page keeps its texels when the array grows for the next, and a texture of its own between them is drawn
// by a call of its own.
// Nine of 1000 × 1000 fill three pages, four to a page: room made for them first grows the array once, to the three,
// where each new page would otherwise move it to a new texture holding one more layer. No room is made past the
// most pages an array holds.
TEST_F(DynamicAtlasTest, RoomMadeAheadGrowsTheArrayOnceToThePagesThePicturesFill)
{
    DynamicAtlas atlas;
    constexpr size_t padded = 1000 + DynamicAtlas::Padding * 2;
    atlas.ReserveFor(9 * padded * padded);
    std::vector<DynamicAtlas::Region> regions { Add(atlas, 1000, 1000) };
    const uint32_t first = regions[0].texture->Id();
    while (regions.size() < 9)
        regions.push_back(Add(atlas, 1000, 1000));
    ASSERT_EQ(atlas.PageCount(), 3u);
    const TextureArray& array = *regions[0].texture->Array();
    EXPECT_EQ(array.LayerCount(), 3u);
    EXPECT_EQ(array.Id(), first);
    ExpectApart(regions);

    atlas.ReserveFor(size_t(DynamicAtlas::PageSize) * DynamicAtlas::PageSize * (DynamicAtlas::MaxPages + 4));
    EXPECT_EQ(array.LayerCount(), DynamicAtlas::MaxPages);
}

TEST_F(DynamicAtlasTest, PagesTakingTurnsShareADrawCallAndKeepTheirTexelsAsTheArrayGrows)
{
    DynamicAtlas atlas;
    const std::array<std::array<uint8_t, 3>, 5> shades { { { 255, 0, 0 }, { 0, 255, 0 }, { 0, 0, 255 }, { 255, 255, 0 },
        { 0, 255, 255 } } };
    std::vector<std::shared_ptr<SpriteFrame>> frames;
    // Four of 1000 × 1000 fill a page: the last lies on a second page, added after the first four were uploaded.
    for (const auto& [r, g, b] : shades) {
        const auto region = atlas.Add(1000, 1000, Solid(1000, 1000, r, g, b));
        ASSERT_TRUE(region);
        auto frame = std::make_shared<SpriteFrame>();
        frame->texture = region->texture;
        frame->uvTopLeft = region->uvTopLeft;
        frame->uvBottomRight = region->uvBottomRight;
        frame->size = { 100, 100 };
        frames.push_back(std::move(frame));
    }
    ASSERT_EQ(atlas.PageCount(), 2u);
    ASSERT_NE(frames[0]->texture, frames[4]->texture);

    std::vector<std::unique_ptr<Sprite>> sprites;
    const size_t order[] = { 0, 4, 1, 4, 2, 4, 3 };
    for (size_t i = 0; i < std::size(order); ++i) {
        auto& sprite = *sprites.emplace_back(std::make_unique<Sprite>(*renderer));
        sprite.SetFrame(frames[order[i]]);
        sprite.SetPosition({ 150 + float(i) * 120, 900 });
    }
    Frame();
    EXPECT_EQ(renderer->LastFrame().drawCalls, 1u);
    for (size_t i = 0; i < std::size(order); ++i) {
        const auto& [r, g, b] = shades[order[i]];
        EXPECT_RGB(At(150 + float(i) * 120, 900), r, g, b);
    }

    Sprite own(*renderer);
    own.SetFrame(SpriteFrame::WholeTexture(Texture::FromPixels(4, 4, Solid(4, 4, 255, 255, 255), true), 0.04f));
    own.SetPosition({ 540, 1300 });
    sprites[3]->SetOrder(1);
    Frame();
    EXPECT_EQ(renderer->LastFrame().drawCalls, 3u);
    EXPECT_RGB(At(540, 1300), 255, 255, 255);
    EXPECT_RGB(At(150 + 3 * 120, 900), 0, 255, 255);
}

} // namespace
