#include "UiFixture.h"
#include "engine/render/DynamicAtlas.h"
#include "engine/render/OffscreenWindow.h"
#include "engine/render/Renderer.h"
#include "engine/render/Window.h"
#include "engine/text/TextEngine.h"
#include "engine/ui/Label.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <fmt/format.h>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <string_view>
#include <utility>

namespace Engine::Testing {
namespace {

using namespace Engine::UI;

/// Labels drawn by a real renderer at the reference size, so that a window pixel is a canvas unit.
class LabelAtlas : public UiFixture {
protected:
    void SetUp() override
    {
        UiFixture::SetUp();
        window = std::make_unique<Window>(RenderTest::OffscreenWindow(1080, 1920));
        renderer = std::make_unique<Renderer>(*window);
    }
    void TearDown() override
    {
        UnloadScenes();
        canvas = {};
        renderer.reset();
        window.reset();
        UiFixture::TearDown();
    }
    void Frame()
    {
        Tick();
        renderer->Render();
    }

    std::unique_ptr<Window> window;
    std::unique_ptr<Renderer> renderer;
};

TEST_F(LabelAtlas, AScreenOfLabelsOnPanelsIsOneDrawCall)
{
    // Sixty panels, each with an outlined number and a sentence in English or Korean: as many textures as labels
    // before they shared pages.
    std::string cells;
    for (int i = 0; i < 60; ++i) {
        cells += fmt::format(
            R"(<Image color="#5b4a8a"><Label sizeDelta="160, 50" size="36" weight="Black" color="#ffffff" outlineWidth="4" text="{}"/>
<Label anchoredPosition="0, -40" sizeDelta="160, 40" size="28" text="{}"/></Image>)",
            i * 137, i % 2 ? "보상 받기" : "Claim");
    }
    const Ref<Node> root
        = Build(R"(<Grid sizeDelta="1080, 1920" cellSize="170, 150" spacing="8, 8" columns="6">)" + cells + "</Grid>");
    ASSERT_TRUE(root);
    Frame();
    EXPECT_GE(renderer->LastFrame().drawables, 180u);
    EXPECT_EQ(renderer->LastFrame().drawCalls, 1u);

    // The text shows: white fill and plum outline on violet.
    const auto text = RenderTest::CountOutlinedTextPixels(window->ReadPixels());
    EXPECT_GT(text.white, 5000);
    EXPECT_GT(text.plum, 5000);
}

TEST_F(LabelAtlas, ALabelChangedWhileHiddenDrawsItsLaterTextsOnceShown)
{
    // As a dialogue's typed line whose box is hidden in the frame of its first letter, while it moves.
    const Ref<Node> root
        = Build(R"(<Node><Node id="box"><Label id="line" sizeDelta="600, 60" text="T"/></Node></Node>)");
    const Ref<Node> box = root->Find("box");
    const Ref<Label> line = Get<Label>(root, "box/line");
    Frame();
    line->SetText("Th");
    box->SetActive(false);
    Frame();
    box->SetActive(true);
    Frame();
    const auto shown = line->DrawSprite().Frame();
    line->SetText("Three of the same spell");
    Frame();
    EXPECT_NE(line->DrawSprite().Frame(), shown) << "the new text is drawn";
}

// A pooled damage number comes back as it went when its text is the one it showed, and with the text it was given
// while it was off otherwise.
TEST_F(LabelAtlas, ANumberSwitchedOnAgainDrawsTheTextItHoldsNow)
{
    const Ref<Node> root = Build(R"(<Node><Label id="number" sizeDelta="320, 70" size="40" text="120"/></Node>)");
    const Ref<Label> number = Get<Label>(root, "number");
    TextEngine& text = TextEngine::Instance();
    Frame();
    const auto shown = number->DrawSprite().Frame();
    ASSERT_TRUE(shown);

    int pictures = text.RenderCount();
    number->GetNode().SetActive(false);
    Frame();
    number->SetText("120");
    number->GetNode().SetActive(true);
    Frame();
    EXPECT_EQ(number->DrawSprite().Frame(), shown);
    EXPECT_EQ(text.RenderCount(), pictures) << "its picture is kept";

    pictures = text.RenderCount();
    number->GetNode().SetActive(false);
    number->SetText("4.56K");
    Frame();
    number->GetNode().SetActive(true);
    Frame();
    EXPECT_EQ(text.RenderCount(), pictures + 1);
    EXPECT_NE(number->DrawSprite().Frame(), shown) << "the new text is drawn";
    EXPECT_TRUE(number->DrawSprite().IsVisible());
}

// A pooled number mostly comes back with a text of another width, sometimes of the same: each is drawn at its own
// picture's size from the rectangle's top left, never stretched to the one before.
TEST_F(LabelAtlas, ANumberShownAgainIsDrawnAtItsNewPicturesSize)
{
    const Ref<Node> root = Build(R"(<Node><Label id="number" sizeDelta="320, 70" size="40" text="7"/></Node>)");
    const Ref<Label> number = Get<Label>(root, "number");
    for (const char* text : { "7", "4.56K", "8", "7" }) {
        number->GetNode().SetActive(false);
        number->SetText(text);
        number->GetNode().SetActive(true);
        Frame();
        const Sprite& drawn = number->DrawSprite();
        ASSERT_TRUE(drawn.Frame()) << text;
        EXPECT_EQ(drawn.Size(), drawn.Frame()->size) << text;
        EXPECT_EQ(drawn.Pivot(), glm::vec2(0, 1)) << text;
    }
}

// A coin total's new value is drawn on the text engine's thread from the moment it is set, and the frame shows the
// last value set, pixel for pixel as drawn on the spot.
TEST_F(LabelAtlas, ANewTextIsDrawnAheadAndShowsAsDrawnOnTheSpot)
{
    const Ref<Node> root = Build(R"(<Node><Image id="pill" sizeDelta="420, 100" color="#5b4a8a">
  <Label id="coin" sizeDelta="300, 70" size="40" weight="Black" color="#ffffff" outlineWidth="4" align="Right" text="0"/>
</Image></Node>)");
    const Ref<Label> coin = Get<Label>(root, "pill/coin");
    TextEngine& text = TextEngine::Instance();
    Frame();
    coin->SetText("1,275");
    text.ClearCache();
    Frame();
    const Engine::Image spot = window->ReadPixels();
    coin->SetText("0");
    Frame();

    text.ClearCache();
    const int pictures = text.RenderCount();
    coin->SetText("1,250");
    coin->SetText("1,275");
    text.WaitForPrepared();
    EXPECT_EQ(text.RenderCount(), pictures + 2) << "both values are drawn as they are set";
    Frame();
    EXPECT_EQ(text.RenderCount(), pictures + 2) << "the frame takes the picture drawn ahead";
    const Engine::Image ahead = window->ReadPixels();
    ASSERT_EQ(ahead.pixels.size(), spot.pixels.size());
    EXPECT_TRUE(ahead.pixels == spot.pixels) << "the last value shows, as drawn on the spot";
}

// A label taller than its text sets it at the top, in the middle or at the bottom of its box, whether or not it shrinks
// text to fit: the text was drawn from the top of every box that did not shrink, below where its layout said it was.
TEST_F(LabelAtlas, ALabelTallerThanItsTextPlacesItWhereItsVerticalAlignmentSays)
{
    renderer->SetClearColor(Color::FromPacked(0x000000ff));
    for (const bool shrink : { false, true }) {
        for (const char* vertical : { "Top", "Middle", "Bottom" }) {
            SCOPED_TRACE(fmt::format("{}{}", vertical, shrink ? ", shrinking" : ""));
            const Ref<Node> root = Build(fmt::format(
                R"(<Label sizeDelta="600, 400" size="48" color="#ffffff" align="Center" verticalAlign="{}" shrink="{}" text="Claim the reward"/>)",
                vertical, shrink));
            const Ref<Label> label = Get<Label>(root, "");
            Frame();
            const Rect box = label->GetNode().GetComponent<RectTransform>()->ScreenRect();
            const Engine::Image pixels = window->ReadPixels();
            // The drawn text's rows, in units down from the top of its box.
            float inkTop = 1e9f, inkBottom = -1e9f;
            for (int y = 0; y < pixels.height; ++y)
                for (int x = static_cast<int>(box.Left()); x < static_cast<int>(box.Right()); ++x)
                    if (pixels.At(x, y)[0] > 128) {
                        const float down = static_cast<float>(y) - (static_cast<float>(pixels.height) - box.Top());
                        inkTop = std::min(inkTop, down);
                        inkBottom = std::max(inkBottom, down);
                    }
            ASSERT_LT(inkTop, inkBottom) << "the text is drawn";
            const auto info = label->LayoutInfo();
            ASSERT_LT(info->Height, box.height / 2) << "the box has room to spare";
            const float expectedTop = std::string_view(vertical) == "Top" ? 0
                : std::string_view(vertical) == "Middle"                  ? (box.height - info->Height) / 2
                                                                          : box.height - info->Height;
            EXPECT_NEAR(info->Y, expectedTop, 1) << "where the layout says the text is";
            EXPECT_GE(inkTop, info->Y - 2) << "drawn where the layout says";
            EXPECT_LE(inkBottom, info->Y + info->Height + 2) << "drawn where the layout says";
            UnloadScenes();
            canvas = {};
        }
    }
}

// A button makes its label as it is built, stretched over its face before any layout has sized the face: the text was
// drawn ahead in the label's default 100 x 100, shrunk size after size to fit it, for a picture nobody took.
TEST_F(LabelAtlas, AButtonsTextIsDrawnOnceAtTheSizeOfItsFace)
{
    TextEngine& text = TextEngine::Instance();
    const int pictures = text.RenderCount();
    const Ref<Node> root = Build(
        R"(<RectTransform fill="true"><Button id="start" text="TAP TO START" textSize="60" sizeDelta="560, 170"/></RectTransform>)");
    text.WaitForPrepared();
    Frame();
    EXPECT_EQ(text.RenderCount(), pictures + 1);
    const auto label = root->Find("start")->GetComponentInChildren<Label>();
    EXPECT_FLOAT_EQ(label->LayoutInfo()->FontSize, 60) << "drawn at the face's size, where it fits unshrunk";
}

// A pooled number shown again in another colour with the text it held is a new picture all the same: it is drawn on
// the text engine's thread from the moment its text is set, as a new text is, and the frame does not wait for it.
TEST_F(LabelAtlas, ANumberShownAgainInANewColourIsDrawnAhead)
{
    const Ref<Node> root
        = Build(R"(<Node><Label id="gain" sizeDelta="240, 70" size="40" outlineWidth="4" text="+1"/></Node>)");
    const Ref<Label> gain = Get<Label>(root, "gain");
    TextEngine& text = TextEngine::Instance();
    Frame();
    const auto white = gain->DrawSprite().Frame();
    gain->GetNode().SetActive(false);
    Frame();

    const int pictures = text.RenderCount(), onTheSpot = text.MainThreadRenderCount();
    gain->GetNode().SetActive(true);
    gain->SetColor(Color::FromHex(0x9966ff));
    gain->SetText("+1");
    for (int waited = 0; text.RenderCount() < pictures + 1 && waited < 500; ++waited)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    Frame();
    EXPECT_EQ(text.RenderCount(), pictures + 1);
    EXPECT_EQ(text.MainThreadRenderCount(), onTheSpot) << "the frame takes the picture drawn ahead";
    EXPECT_NE(gain->DrawSprite().Frame(), white) << "the new colour shows";
}

// A number that fades frame by frame draws at each alpha as one made at it does, leaves the frame once clear and
// shows again when it is given back its alpha.
TEST_F(LabelAtlas, AFadingNumberDrawsAtItsAlphaAndGoesOnlyOnceClear)
{
    const auto number = [&](float alpha) {
        const Ref<Node> root = Build(R"(<Node><Image id="pill" sizeDelta="420, 100" color="#5b4a8a">
  <Label id="hit" sizeDelta="300, 70" size="40" weight="Black" color="#ffd34d" outlineWidth="4" align="Center" text="1.23K"/>
</Image></Node>)");
        const Ref<Label> label = Get<Label>(root, "pill/hit");
        label->SetColor(label->GetColor().WithAlpha(alpha));
        return std::pair { root, label };
    };
    const auto frameAt = [&](float alpha) {
        const auto [root, label] = number(alpha);
        Frame();
        Engine::Image pixels = window->ReadPixels();
        root->DestroyImmediate();
        return pixels;
    };
    const Engine::Image half = frameAt(0.5f), full = frameAt(1);
    ASSERT_FALSE(half.pixels == full.pixels);

    const auto [root, label] = number(1);
    Frame();
    for (const float alpha : { 0.9f, 0.7f, 0.5f }) {
        label->SetColor(label->GetColor().WithAlpha(alpha));
        Frame();
    }
    EXPECT_TRUE(window->ReadPixels().pixels == half.pixels) << "drawn at its alpha";
    label->SetColor(label->GetColor().WithAlpha(0));
    Frame();
    EXPECT_FALSE(label->DrawSprite().IsVisible());
    label->SetColor(label->GetColor().WithAlpha(1));
    Frame();
    EXPECT_TRUE(label->DrawSprite().IsVisible());
    EXPECT_TRUE(window->ReadPixels().pixels == full.pixels) << "shown again at its alpha";
}

TEST_F(LabelAtlas, AChangingTextReusesItsRegionAndAGoneLabelFreesIt)
{
    const Ref<Node> root = Build(
        R"(<Node><Label id="hp" sizeDelta="300, 60" text="1"/><Label id="gold" sizeDelta="300, 60" anchoredPosition="0, -100" text="gold"/></Node>)");
    const Ref<Label> hp = Get<Label>(root, "hp");
    Frame();
    const DynamicAtlas& atlas = DynamicAtlas::Shared();
    const size_t regions = atlas.RegionCount(), pages = atlas.PageCount(), used = atlas.UsedArea();
    ASSERT_TRUE(hp->DrawSprite().Frame());
    EXPECT_EQ(hp->DrawSprite().Frame()->texture, Get<Label>(root, "gold")->DrawSprite().Frame()->texture);

    // A damage counter ticking for a long match: every text gets a region and gives the last one back.
    for (int i = 0; i < 3000; ++i) {
        hp->SetText(std::to_string(i * 7919 % 100000));
        Frame();
        ASSERT_EQ(atlas.RegionCount(), regions) << i;
    }
    EXPECT_EQ(atlas.PageCount(), pages);
    EXPECT_LT(atlas.UsedArea(), used * 3);

    // An emptied text draws nothing and holds nothing; a destroyed label gives its region back.
    hp->SetText("");
    Frame();
    EXPECT_EQ(atlas.RegionCount(), regions - 1);
    Get<Label>(root, "gold")->GetNode().DestroyImmediate();
    Frame();
    EXPECT_EQ(atlas.RegionCount(), regions - 2);
}

// Forty damage numbers of the same value, as many hits of one hero deal: one picture packed once, not forty times.
TEST_F(LabelAtlas, LabelsShowingOneTextShareOneRegionUntilTheLastLetsGo)
{
    std::string labels;
    for (int i = 0; i < 40; ++i)
        labels += fmt::format(
            R"(<Label id="n{}" sizeDelta="200, 60" anchoredPosition="0, {}" size="40" weight="Black" text="1234"/>)", i,
            -40 * i);
    const Ref<Node> root = Build("<Node>" + labels + "</Node>");
    Frame();
    const DynamicAtlas& atlas = DynamicAtlas::Shared();
    const size_t regions = atlas.RegionCount();
    auto shared = Get<Label>(root, "n0")->DrawSprite().Frame();
    ASSERT_TRUE(shared);
    for (int i = 1; i < 40; ++i)
        EXPECT_EQ(Get<Label>(root, fmt::format("n{}", i))->DrawSprite().Frame(), shared) << i;

    // One that changes takes a region of its own and leaves the others theirs; a label of another size draws its
    // own picture of the same text.
    const Ref<Label> changed = Get<Label>(root, "n5");
    changed->SetText("99");
    Frame();
    EXPECT_NE(changed->DrawSprite().Frame(), shared);
    EXPECT_EQ(atlas.RegionCount(), regions + 1);
    const Ref<Label> larger = Get<Label>(root, "n6");
    larger->SetFontSize(60);
    Frame();
    EXPECT_NE(larger->DrawSprite().Frame(), shared);
    EXPECT_EQ(Get<Label>(root, "n7")->DrawSprite().Frame(), shared);

    // Back to the shared text, it takes the shared picture again; the region goes with the last label showing it.
    changed->SetText("1234");
    Frame();
    EXPECT_EQ(changed->DrawSprite().Frame(), shared);
    const size_t before = atlas.RegionCount();
    for (int i = 0; i < 40; ++i)
        if (i != 6)
            Get<Label>(root, fmt::format("n{}", i))->SetText("");
    Frame();
    EXPECT_EQ(atlas.RegionCount(), before) << "held here still";
    shared.reset();
    EXPECT_EQ(atlas.RegionCount(), before - 1);
}

TEST_F(LabelAtlas, ANewTextIsLaidOutOnceUnlessItsSizeIsRead)
{
    // A timer in a panel, as the battle's wave timer: nothing reads its size. A title in a column with a fitter:
    // the column and the fitter read it.
    const Ref<Node> root = Build(R"(<RectTransform fill="true">
  <Image id="panel" sizeDelta="580, 132"><Label id="timer" sizeDelta="200, 68" size="46" align="Right" text="00:00"/></Image>
  <Column id="column" anchoredPosition="0, -300" sizeDelta="600, 0" with="ContentSizeFitter" vertical="PreferredSize">
    <Label id="title" size="40" text="Wave"/>
  </Column>
</RectTransform>)");
    Frame();
    TextEngine& text = TextEngine::Instance();
    const Ref<Label> timer = Get<Label>(root, "panel/timer"), title = Get<Label>(root, "column/title");
    const auto laidOut = [&](const Ref<Label>& label, const std::string& shown) {
        const int layouts = text.LayoutCount(), pictures = text.RenderCount();
        label->SetText(shown);
        Frame();
        return std::pair { text.LayoutCount() - layouts, text.RenderCount() - pictures };
    };
    const int rects = Canvas::LaidOutRects();
    EXPECT_EQ(laidOut(timer, "00:41"), std::pair(1, 1)) << "drawn at its width, not measured as well";
    EXPECT_EQ(Canvas::LaidOutRects(), rects) << "a size nobody reads takes no layout";
    EXPECT_EQ(laidOut(title, "Wave 71"), std::pair(2, 1)) << "measured unbounded and at the column's width";
    EXPECT_GT(Canvas::LaidOutRects(), rects);

    // Read after the fact, the size is the text's as laid out at the width of the last layout.
    const float width = timer->PreferredSize(0), height = timer->PreferredSize(1);
    EXPECT_FLOAT_EQ(width, timer->PreferredSizeWithin(0).x);
    EXPECT_FLOAT_EQ(height, timer->PreferredSizeWithin(200).y);
    EXPECT_GT(width, 40);
    const float oneLine = Get<RectTransform>(root, "column/title")->Size().y;
    EXPECT_FLOAT_EQ(oneLine, title->PreferredSizeWithin(600).y);
    title->SetText("Wave 71: the whole field fills with the slowest enemies of the stage, and they do not stop");
    Frame();
    EXPECT_GT(Get<RectTransform>(root, "column/title")->Size().y, oneLine * 1.5f)
        << "the column grows with the wrapped text";
}

// A number's settings are built as its text is set and kept for the frame that draws it; what changes in between
// (its rectangle, what every label resolves its text by) shows in that frame, as a label drawn afresh shows it.
TEST_F(LabelAtlas, ANumberChangedAfterItsTextIsSetShowsTheChange)
{
    const Ref<Node> root = Build(R"(<Node><Image id="pill" sizeDelta="600, 100" color="#5b4a8a">
  <Label id="number" sizeDelta="300, 70" size="40" weight="Black" color="#ffffff" outlineWidth="4" align="Right" text="0"/>
</Image></Node>)");
    const Ref<Label> number = Get<Label>(root, "pill/number");
    const Ref<RectTransform> rect = Get<RectTransform>(root, "pill/number");
    TextEngine& text = TextEngine::Instance();
    const auto resolveTo
        = [](std::string shown) { Label::SetTextResolver([shown](std::string_view) { return shown; }); };
    struct Case {
        const char* change;
        std::function<void()> apply;
    };
    const Case cases[] = {
        { "a wider rectangle", [&] { rect->SetSizeDelta({ 500, 70 }); } },
        { "a new resolver", [&] { resolveTo("1,275"); } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.change);
        resolveTo("120");
        rect->SetSizeDelta({ 300, 70 });
        number->SetText("0");
        Frame();
        number->SetText("@damage");
        c.apply();
        Frame();
        const Engine::Image changed = window->ReadPixels();

        number->SetText("0");
        Frame();
        text.ClearCache();
        number->SetText("@damage");
        Frame();
        const Engine::Image afresh = window->ReadPixels();
        ASSERT_EQ(changed.pixels.size(), afresh.pixels.size());
        EXPECT_TRUE(changed.pixels == afresh.pixels);
    }
    Label::SetTextResolver({});
}

// A layout forced as texts are set (a notice placed as it shows) lays the rectangles out at once and leaves the new
// pictures to the text engine's thread: the frame's canvases take them, and the main thread draws none of them.
TEST_F(LabelAtlas, ALayoutForcedAsATextIsSetLeavesItsPictureToTheDrawingThread)
{
    const Ref<Node> root = Build(R"(<RectTransform sizeDelta="1000, 200">
  <Label id="title" sizeDelta="600, 80" size="48" minSize="30" shrink="true" outlineWidth="4" text="Summoned!"/>
  <Label id="name" anchoredPosition="0, -90" size="32" with="ContentSizeFitter" horizontal="PreferredSize"
    sizeDelta="0, 50" text="Ann"/>
</RectTransform>)");
    const Ref<Label> title = Get<Label>(root, "title");
    const Ref<Label> name = Get<Label>(root, "name");
    TextEngine& text = TextEngine::Instance();
    Frame();
    const auto before = title->DrawSprite().Frame();
    const float shortWidth = name->GetComponent<RectTransform>()->Size().x;

    const int pictures = text.RenderCount(), onTheSpot = text.MainThreadRenderCount();
    title->SetText("Cinder Newt summoned!");
    name->SetText("Player with a long name");
    RebuildLayoutImmediate(*root->GetComponent<RectTransform>());
    EXPECT_GT(name->GetComponent<RectTransform>()->Size().x, shortWidth) << "its size is read at once";
    EXPECT_EQ(text.MainThreadRenderCount(), onTheSpot) << "no picture is drawn by the layout";

    for (int waited = 0; text.RenderCount() < pictures + 1 && waited < 500; ++waited)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    Frame();
    EXPECT_EQ(text.MainThreadRenderCount(), onTheSpot + 1) << "the fitted name alone, laid out first, is drawn here";
    EXPECT_NE(title->DrawSprite().Frame(), before) << "the new title shows";
}

// A panel opened for the first time switches on labels that no layout has sized: those stretched over their box had
// its inset for a width until the layout, the same frame, gave them their own. Each is drawn once, at its laid-out
// width, and shows as a label drawn there from the start does.
TEST_F(LabelAtlas, APanelsFirstOpenDrawsEachLabelOnceAtItsLaidOutWidth)
{
    const Ref<Node> root = Build(R"(<RectTransform fill="true">
  <RectTransform id="panel" active="false" sizeDelta="640, 400">
    <Label id="title" anchorMin="0, 1" anchorMax="1, 1" pivot="0.5, 1" sizeDelta="-16, 80" size="40" align="Center" text="Bounty"/>
    <Column id="rows" anchoredPosition="0, -60" sizeDelta="600, 200">
      <Label id="common" sizeDelta="0, 50" size="32" text="Common 70.0%"/>
      <Label id="rare" sizeDelta="0, 50" size="32" text="Rare 25.0%"/>
    </Column>
  </RectTransform>
</RectTransform>)");
    TextEngine& text = TextEngine::Instance();
    const int pictures = text.RenderCount();
    root->Find("panel")->SetActive(true);
    Frame();
    EXPECT_EQ(text.RenderCount(), pictures + 3) << "each label of the panel is drawn once";
    for (const char* path : { "panel/title", "panel/rows/common", "panel/rows/rare" }) {
        const Ref<Label> label = Get<Label>(root, path);
        const auto shown = label->DrawSprite().Frame();
        ASSERT_TRUE(shown) << path;
        EXPECT_GT(label->GetComponent<RectTransform>()->Size().x, 500) << path;
        const auto laidOut = text.Render(label->Settings(), label->PictureScale());
        EXPECT_EQ(shown->size, glm::vec2(laidOut->Pixels.width, laidOut->Pixels.height) / laidOut->Scale)
            << path << " shows its picture at its laid-out width";
    }
}

// A battle's loading warms the labels of a panel that has not shown in the boxes their first layout will give them,
// which no layout has sized yet: the panel's first open then strokes none of their outlines, where a panel left cold
// strokes its own in that frame.
TEST_F(LabelAtlas, APanelsLabelsWarmedBeforeItsFirstOpenStrokeNothingWhenItOpens)
{
    const auto panel = [](const char* id, const char* title, const char* mark) {
        return fmt::format(R"(<RectTransform id="{}" fill="true" active="false">
    <Label id="title" anchorMin="0, 1" anchorMax="1, 1" pivot="0.5, 1" sizeDelta="-16, 52" size="41" align="Center"
      outlineWidth="4" text="{}"/>
    <Image id="tag" sizeDelta="112, 44"><Label id="mark" sizeDelta="-6, 0" anchorMin="0, 0" anchorMax="1, 1"
      size="29" align="Center" outlineWidth="3" text="{}"/></Image>
  </RectTransform>)",
            id, title, mark);
    };
    const Ref<Node> root = Build(R"(<RectTransform sizeDelta="1040, 400">)" + panel("warmed", "Quarry", "FUSE")
        + panel("cold", "Wharf", "ZAP") + "</RectTransform>");
    Frame();
    TextEngine& text = TextEngine::Instance();
    std::vector<std::pair<Ref<Label>, glm::vec2>> expected;
    for (const char* path : { "warmed/title", "warmed/tag/mark" }) {
        const Ref<Label> label = Get<Label>(root, path);
        expected.emplace_back(label, label->GetComponent<RectTransform>()->ExpectedSize());
        label->WarmUnshown();
    }
    EXPECT_EQ(expected[0].second, glm::vec2(1024, 52)) << "stretched over a panel that fills its parent";
    EXPECT_EQ(expected[1].second, glm::vec2(106, 44));
    text.WaitForPrepared();

    const struct {
        const char* panel;
        bool strokes;
    } cases[] = { { "warmed", false }, { "cold", true } };
    for (const auto& [id, strokes] : cases) {
        const int outlines = text.OutlineCount();
        root->Find(id)->SetActive(true);
        Frame();
        EXPECT_EQ(text.OutlineCount() > outlines, strokes) << id;
        root->Find(id)->SetActive(false);
    }
    for (const auto& [label, size] : expected)
        EXPECT_EQ(label->GetComponent<RectTransform>()->Size(), size) << "the box it was warmed in is its own";
}

} // namespace
} // namespace Engine::Testing
