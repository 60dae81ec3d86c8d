#include "engine/ui/Layout.h"

#include "UiFixture.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <random>
#include <string>

namespace Engine::Testing {
namespace {

using namespace Engine::UI;

class Layout : public UiFixture {
protected:
    /// Switches NODE off, makes CHANGE while it is off and switches it on again, calling ON the moment it is on;
    /// returns the layout passes that the next frame took.
    int PassesToSwitchOn(Node& node, const std::function<void()>& change, const std::function<void()>& on = {})
    {
        node.SetActive(false);
        Tick();
        change();
        Tick();
        const int runs = Canvas::LayoutRuns();
        node.SetActive(true);
        if (on)
            on();
        Tick();
        return Canvas::LayoutRuns() - runs;
    }
};

/// Reads a rectangle's size as it is enabled, after a forced update, as a panel that sizes its content does; then
/// switches another node on, if it has one.
class SizeReader final : public Component {
public:
    Ref<RectTransform> watched;
    Ref<Node> switchOn;
    std::vector<glm::vec2> seen;

protected:
    void OnEnable() override
    {
        Canvas::ForceUpdateCanvases();
        seen.push_back(watched->Size());
        if (switchOn)
            switchOn->SetActive(true);
    }
};

TEST_F(Layout, AnchorsPivotAndOffsetsPlaceRectanglesInTheirParent)
{
    const Ref<Node> root = Build(R"(
<RectTransform fill="true">
  <RectTransform id="corner" anchorMin="1, 1" anchorMax="1, 1" pivot="1, 1" anchoredPosition="-20, -30" sizeDelta="200, 100"/>
  <RectTransform id="band" anchorMin="0, 0" anchorMax="1, 0" pivot="0.5, 0" sizeDelta="-100, 300"/>
</RectTransform>)");
    const auto corner = Get<RectTransform>(root, "corner");
    const auto cornerCorners = corner->WorldCorners();
    EXPECT_FLOAT_EQ(cornerCorners[2].x, 1060); // upper right
    EXPECT_FLOAT_EQ(cornerCorners[2].y, 1890);
    EXPECT_FLOAT_EQ(cornerCorners[0].x, 860); // lower left
    EXPECT_FLOAT_EQ(cornerCorners[0].y, 1790);

    const auto band = Get<RectTransform>(root, "band");
    EXPECT_FLOAT_EQ(band->Size().x, 980);
    EXPECT_FLOAT_EQ(band->Size().y, 300);
    EXPECT_EQ(band->OffsetMin(), glm::vec2(50, 0));
    EXPECT_EQ(band->OffsetMax(), glm::vec2(-50, 300));
    band->SetOffsetMax({ -10, 400 });
    Canvas::ForceUpdateCanvases();
    EXPECT_FLOAT_EQ(band->Size().x, 1020);
    EXPECT_FLOAT_EQ(band->Size().y, 400);

    // Screen, local and world agree, and a point in the rectangle is in it.
    const auto local = corner->ScreenToLocal({ 960, 1840 });
    ASSERT_TRUE(local);
    EXPECT_EQ(corner->LocalToScreen(*local), glm::vec2(960, 1840));
    EXPECT_TRUE(corner->ContainsScreenPoint({ 960, 1840 }));
    EXPECT_FALSE(corner->ContainsScreenPoint({ 1070, 1840 }));
}

// A rectangle that fills its parent takes the parent's size: a size given beside the fill is lost, and the template
// says so; an inset is written with the anchors.
TEST_F(Layout, AFillTakesTheParentsSizeAndASizeGivenBesideItIsReported)
{
    canvas = UI::Canvas::CreateOverlay("Canvas", 0);
    ASSERT_TRUE(TemplateLibrary::Add("test/Banner", "test/Banner.xml", R"(<RectTransform sizeDelta="600, 130">
  <RectTransform id="filled" fill="true" sizeDelta="-48, -20"/>
  <RectTransform id="inset" anchorMin="0, 0" anchorMax="1, 1" sizeDelta="-48, -20"/>
  <RectTransform id="whole" fill="true"/>
</RectTransform>)"));
    const TemplateInstance instance = TemplateLibrary::Instantiate("test/Banner", &canvas->GetNode());
    UI::Canvas::ForceUpdateCanvases();
    ASSERT_EQ(instance.errors.size(), 1u);
    EXPECT_EQ(instance.errors[0].line, 2);
    EXPECT_NE(instance.errors[0].message.find("the sizeDelta beside it is lost"), std::string::npos);
    EXPECT_EQ(Get<RectTransform>(instance.root, "filled")->Size(), glm::vec2(600, 130));
    EXPECT_EQ(Get<RectTransform>(instance.root, "inset")->Size(), glm::vec2(552, 110));
    EXPECT_EQ(Get<RectTransform>(instance.root, "whole")->Size(), glm::vec2(600, 130));
    errors.clear();
}

// Moves ask for the parent's rectangle and whether a canvas on the node is a root each time; both follow the
// hierarchy as it is now.
TEST_F(Layout, AMovedRectangleIsPlacedInItsNewParentAndAMovedCanvasByWhatItIsUnder)
{
    const Ref<Node> root = Build(R"(
<RectTransform fill="true">
  <RectTransform id="left" anchorMin="0, 0" anchorMax="0, 0" pivot="0, 0" sizeDelta="200, 200">
    <RectTransform id="dot" anchorMin="0, 0" anchorMax="0, 0" sizeDelta="10, 10"/>
  </RectTransform>
  <RectTransform id="right" anchorMin="1, 0" anchorMax="1, 0" pivot="1, 0" sizeDelta="400, 400"/>
  <RectTransform id="panel" anchoredPosition="100, 0" sizeDelta="300, 300" with="Canvas"/>
</RectTransform>)");
    const auto dot = Get<RectTransform>(root, "left/dot");
    dot->SetAnchoredPosition({ 5, 5 });
    EXPECT_EQ(dot->WorldCorners()[0], glm::vec2(0, 0));
    dot->GetNode().SetParent(root->Find("right"), false);
    dot->SetAnchoredPosition({ 5, 5 });
    EXPECT_EQ(dot->WorldCorners()[0], glm::vec2(680, 0)) << "placed in the new parent";
    Get<RectTransform>(root, "right")->DestroyImmediate();
    dot->SetAnchoredPosition({ 25, 25 });
    EXPECT_EQ(dot->GetNode().LocalPosition(), glm::vec3(25, 25, 0)) << "a parent without a rectangle is a point";
    const Ref<RectTransform> again = RectTransform::Ensure(*root->Find("right"));
    EXPECT_EQ(dot->ParentRectTransform(), again.Get()) << "a rectangle that the parent takes again";

    // A nested canvas is a rectangle of the root; moved out of it, it is a root and covers the screen.
    const auto panel = Get<Canvas>(root, "panel");
    const auto panelRect = Get<RectTransform>(root, "panel");
    EXPECT_FALSE(panel->IsRootCanvas());
    EXPECT_EQ(panel->RootCanvas(), canvas.Get());
    EXPECT_EQ(dot->GetCanvas(), canvas.Get());
    dot->GetNode().SetParent(panel->GetNode(), false);
    EXPECT_EQ(dot->GetCanvas(), panel.Get());
    panelRect->SetAnchoredPosition({ 150, 0 });
    EXPECT_FLOAT_EQ(panel->GetNode().LocalPosition().x, 150);
    panel->GetNode().SetParent(nullptr);
    EXPECT_TRUE(panel->IsRootCanvas());
    EXPECT_EQ(panel->RootCanvas(), panel.Get());
    EXPECT_EQ(dot->GetCanvas(), panel.Get());
    Canvas::ForceUpdateCanvases();
    EXPECT_FLOAT_EQ(panelRect->Size().x, 1080);
    panelRect->SetAnchoredPosition({ 300, 0 });
    EXPECT_EQ(panel->GetNode().LocalPosition(), glm::vec3(0, 0, 0)) << "a root canvas places itself";
    panel->GetNode().SetParent(root, false);
    EXPECT_FALSE(panel->IsRootCanvas());
    EXPECT_EQ(panel->RootCanvas(), canvas.Get());
    panelRect->SetAnchoredPosition({ 150, 0 });
    EXPECT_FLOAT_EQ(panel->GetNode().LocalPosition().x, 150);
}

// Windows from 3:4 to 9:21 keep the whole reference visible and grow along the longer side; a code-made canvas may
// have its own reference.
TEST_F(Layout, OverlayCanvasExpandsTheReferenceToTheWindow)
{
    struct Case {
        int width, height;
        glm::vec2 reference;
        glm::vec2 size;
    };
    const Case cases[] = {
        { 540, 960, { 1080, 1920 }, { 1080, 1920 } },
        { 1080, 2520, { 1080, 1920 }, { 1080, 2520 } },
        { 1200, 1600, { 1080, 1920 }, { 1440, 1920 } },
        { 720, 1520, { 1440, 3040 }, { 1440, 3040 } },
    };
    for (const Case& c : cases) {
        SceneManager::UnloadAll();
        Canvas::SetScreen(ScreenLayout::ForWindow(c.width, c.height));
        const Ref<Canvas> overlay = Canvas::CreateOverlay("Overlay", 32000, c.reference);
        Canvas::ForceUpdateCanvases();
        const auto rect = overlay->GetNode().GetComponent<RectTransform>();
        EXPECT_NEAR(rect->Size().x, c.size.x, 0.5f) << c.width << "x" << c.height;
        EXPECT_NEAR(rect->Size().y, c.size.y, 0.5f) << c.width << "x" << c.height;
        EXPECT_EQ(overlay->DrawLayer(), Canvas::OverlayLayerBase + 32000);
        const auto corners = rect->WorldCorners();
        const ScreenLayout screen = ScreenLayout::ForWindow(c.width, c.height);
        EXPECT_NEAR(corners[2].x - corners[0].x, static_cast<float>(screen.viewportWidth), 0.5f);
    }
}

TEST_F(Layout, ColumnsRowsAndGridsArrangeAndFitTheirChildren)
{
    const Ref<Node> root = Build(R"(
<Column id="list" padding="40" gap="20" with="ContentSizeFitter" vertical="PreferredSize"
        anchorMin="0, 1" anchorMax="1, 1" pivot="0.5, 1" sizeDelta="0, 0">
  <RectTransform id="a" with="LayoutElement" preferredHeight="100"/>
  <RectTransform id="b" with="LayoutElement" preferredHeight="200"/>
  <RectTransform id="skipped" sizeDelta="50, 50" with="LayoutElement" ignoreLayout="true"/>
  <Row id="row" gap="10" controlWidth="true" expandWidth="true" with="LayoutElement" preferredHeight="80">
    <RectTransform id="left" with="LayoutElement" preferredWidth="100"/>
    <RectTransform id="right" with="LayoutElement" preferredWidth="300"/>
  </Row>
  <Grid id="grid" cellSize="150, 100" spacing="10, 10" columns="3">
    <RectTransform/><RectTransform/><RectTransform/><RectTransform/><RectTransform/>
  </Grid>
</Column>)");
    const auto list = Get<RectTransform>(root, "");
    // 40 + 100 + 20 + 200 + 20 + 80 + 20 + grid (2 rows: 210) + 40
    EXPECT_FLOAT_EQ(list->Size().y, 730);
    EXPECT_FLOAT_EQ(Get<RectTransform>(root, "b")->WorldCorners()[1].y, 1920 - 40 - 100 - 20);
    EXPECT_FLOAT_EQ(Get<RectTransform>(root, "a")->Size().x, 1000); // the column stretches across
    EXPECT_FLOAT_EQ(Get<RectTransform>(root, "skipped")->Size().x, 50);

    // Spare room of the row goes out evenly on top of what each prefers: 1000 - 10 - 400 = 590.
    EXPECT_FLOAT_EQ(Get<RectTransform>(root, "row/left")->Size().x, 100 + 295);
    EXPECT_FLOAT_EQ(Get<RectTransform>(root, "row/right")->Size().x, 300 + 295);

    const auto grid = Get<Grid>(root, "grid");
    EXPECT_FLOAT_EQ(Get<RectTransform>(root, "grid")->Size().y, 210);
    grid->SetColumns(2); // three rows now, and the column grows in the same call
    RebuildLayoutImmediate(*Get<RectTransform>(root, "grid"));
    EXPECT_FLOAT_EQ(Get<RectTransform>(root, "grid")->Size().y, 320);
    EXPECT_FLOAT_EQ(list->Size().y, 840);
}

TEST_F(Layout, AnUnchangedScreenDoesNoLayoutAndNoTextWork)
{
    const Ref<Node> root = Build(R"(
<Column fill="true" padding="20">
  <Label id="title" text="Whisper Woods" size="60" weight="Black" with="ContentSizeFitter" vertical="PreferredSize"/>
  <Label id="body" text="Throws three orbs that each deal 240% magic damage to the nearest enemies." wrap="true"/>
</Column>)");
    Tick();
    const int layouts = Canvas::LayoutRuns(), visuals = Canvas::VisualRuns(),
              texts = TextEngine::Instance().LayoutCount();
    Ticks(5);
    EXPECT_EQ(Canvas::LayoutRuns(), layouts);
    EXPECT_EQ(Canvas::VisualRuns(), visuals);
    EXPECT_EQ(TextEngine::Instance().LayoutCount(), texts);

    // A label's new text takes a layout, and its height follows its width.
    const auto body = Get<Label>(root, "body");
    body->SetText(body->Text() + " Twice as strong against bosses, and it never misses.");
    Tick();
    EXPECT_EQ(Canvas::LayoutRuns(), layouts + 1);
    const glm::vec2 narrow = body->PreferredSizeWithin(400), wide = body->PreferredSizeWithin(1000);
    EXPECT_GT(narrow.y, wide.y);
    EXPECT_LE(narrow.x, 400);

    // Keys resolve through the text resolver, and changing it lays the texts out again.
    const auto title = Get<Label>(root, "title");
    title->SetText("@stage_name");
    Label::SetTextResolver(
        [](std::string_view key) { return key == "stage_name" ? std::string("Whisper Woods") : std::string(key); });
    Tick();
    EXPECT_EQ(title->ShownText(), "Whisper Woods");
    const int before = Canvas::LayoutRuns();
    Label::SetTextResolver([](std::string_view) { return std::string("속삭이는 숲"); });
    Tick();
    EXPECT_EQ(Canvas::LayoutRuns(), before + 1);
    EXPECT_EQ(title->ShownText(), "속삭이는 숲");
    Label::SetTextResolver(nullptr);
    EXPECT_EQ(title->ShownText(), "@stage_name");
}

// A change lays out only what it can move: a rectangle's own subtree, and the layout groups above that arrange it. A
// node moved among its siblings or under another parent takes its place in both the layout and the draw order.
TEST_F(Layout, AChangeLaysOutOnlyThePartItCanMove)
{
    const Ref<Node> root = Build(R"(
<RectTransform fill="true">
  <Column id="list" gap="10" with="ContentSizeFitter" vertical="PreferredSize"
          anchorMin="0, 1" anchorMax="0, 1" pivot="0, 1" sizeDelta="400, 0">
    <Image id="a" with="LayoutElement" preferredHeight="100"/>
    <Image id="b" with="LayoutElement" preferredHeight="100"/>
  </Column>
  <Label id="note" text="Hi" size="40" with="ContentSizeFitter" horizontal="PreferredSize" sizeDelta="0, 60"/>
  <RectTransform id="crowd" fill="true">
    <Image/><Image/><Image/><Image/><Image/><Image/><Image/><Image/><Image/><Image/>
  </RectTransform>
</RectTransform>)");
    Tick();
    const auto list = Get<RectTransform>(root, "list");
    const auto a = Get<UI::Image>(root, "list/a"), b = Get<UI::Image>(root, "list/b");
    const auto note = Get<Label>(root, "note");
    EXPECT_FLOAT_EQ(list->Size().y, 210);

    // Moving a rectangle needs neither a layout nor a visual pass.
    int rects = Canvas::LaidOutRects();
    const int visuals = Canvas::VisualRuns();
    const auto noteRect = Get<RectTransform>(root, "note");
    noteRect->SetAnchoredPosition({ 0, -300 });
    Ticks(3);
    EXPECT_EQ(Canvas::LaidOutRects(), rects);
    EXPECT_EQ(Canvas::VisualRuns(), visuals);
    EXPECT_FLOAT_EQ(noteRect->WorldCorners()[0].y + 30, 960 - 300);

    // A new text lays out the label alone.
    const float narrow = noteRect->Size().x;
    note->SetText("A good deal longer");
    Tick();
    EXPECT_EQ(Canvas::LaidOutRects(), rects + 1);
    EXPECT_GT(noteRect->Size().x, narrow);

    // A child's new size rearranges its column, and only that.
    rects = Canvas::LaidOutRects();
    Get<LayoutElement>(root, "list/a")->SetPreferredSize(1, 200);
    Tick();
    EXPECT_EQ(Canvas::LaidOutRects(), rects + 3);
    EXPECT_FLOAT_EQ(list->Size().y, 310);
    EXPECT_FLOAT_EQ(b->GetNode().GetComponent<RectTransform>()->WorldCorners()[1].y, 1920 - 210);

    // Reordered, the column stacks anew and draws in the new order; a node moved in adds to it.
    b->GetNode().SetAsFirstSibling();
    Tick();
    EXPECT_FLOAT_EQ(b->GetNode().GetComponent<RectTransform>()->WorldCorners()[1].y, 1920);
    EXPECT_LT(b->Depth(), a->Depth());
    note->GetNode().SetParent(list->GetNode(), false);
    Tick();
    EXPECT_FLOAT_EQ(list->Size().y, 310 + 10 + noteRect->Size().y);
    EXPECT_GT(noteRect->Size().y, 0);
    EXPECT_GT(note->Depth(), a->Depth());
}

// The draw order as a whole pass would take it: every drawn graphic of the canvas in hierarchy order.
std::vector<const Graphic*> HierarchyOrder(const Node& node)
{
    std::vector<const Graphic*> order;
    node.Walk(false, [&](const Node& inner) {
        for (const Ref<Graphic>& graphic : inner.GetComponents<Graphic>())
            if (graphic->IsActiveAndEnabled())
                order.push_back(graphic.Get());
        return true;
    });
    return order;
}

std::vector<const Graphic*> DrawOrder(const Canvas& canvas)
{
    std::vector<const Graphic*> order;
    int last = -1;
    for (const Canvas::DrawnItem& item : canvas.DrawnItems()) {
        EXPECT_GT(item.depth, last);
        last = item.depth;
        if (item.graphic) {
            EXPECT_EQ(item.graphic->Depth(), item.depth);
            order.push_back(item.graphic);
        }
    }
    return order;
}

// A layout of part of a canvas rebuilds only the graphics whose rectangle it sized anew: a pooled number or bar
// switched on again as it was keeps its picture, and whatever changed while it was off, its size, its pivot or a
// rebuild it was due, is drawn anew when it comes back.
TEST_F(Layout, APartLaidOutRebuildsOnlyTheGraphicsItResized)
{
    const Ref<Node> root = Build(R"(
<RectTransform fill="true">
  <RectTransform id="bar" sizeDelta="110, 20">
    <Image id="track" fill="true"/>
    <Image id="fill" fill="true"/>
  </RectTransform>
  <Image id="number" sizeDelta="320, 70"/>
</RectTransform>)");
    Tick();
    const Ref<Node> bar = root->Find("bar");
    const auto track = Get<UI::Image>(root, "bar/track"), fill = Get<UI::Image>(root, "bar/fill");
    const auto number = Get<UI::Image>(root, "number");
    const auto numberRect = Get<RectTransform>(root, "number");
    const auto drawnSize = [](const Ref<UI::Image>& image) { return image->DrawSprite().Size(); };
    const auto rebuiltBy = [&](const auto& change) {
        const int before = Canvas::RebuiltGraphics();
        change();
        Tick();
        return Canvas::RebuiltGraphics() - before;
    };

    EXPECT_EQ(rebuiltBy([&] {
        number->GetNode().SetActive(false);
        Tick();
        number->GetNode().SetActive(true);
    }),
        0)
        << "switched on again as it was";
    EXPECT_EQ(drawnSize(number), glm::vec2(320, 70));

    // The bar's fill narrowed while the bar was hidden: the fill is drawn at its new width, the track as it was.
    EXPECT_EQ(rebuiltBy([&] {
        bar->SetActive(false);
        fill->GetNode().GetComponent<RectTransform>()->SetAnchors({ 0, 0 }, { 0.5f, 1 });
        bar->SetActive(true);
    }),
        1);
    EXPECT_EQ(drawnSize(fill), glm::vec2(55, 20));
    EXPECT_EQ(drawnSize(track), glm::vec2(110, 20));

    EXPECT_EQ(rebuiltBy([&] {
        number->GetNode().SetActive(false);
        numberRect->SetSizeDelta({ 200, 50 });
        number->GetNode().SetActive(true);
    }),
        1);
    EXPECT_EQ(drawnSize(number), glm::vec2(200, 50));

    EXPECT_EQ(rebuiltBy([&] { numberRect->SetPivot({ 0, 0 }); }), 1) << "a new pivot keeps the size";
    EXPECT_EQ(number->DrawSprite().Pivot(), glm::vec2(0, 0));

    // Resized while the image itself was off: the rebuild waits until it is on.
    EXPECT_EQ(rebuiltBy([&] {
        number->SetEnabled(false);
        numberRect->SetSizeDelta({ 100, 40 });
    }),
        0);
    EXPECT_EQ(rebuiltBy([&] { number->SetEnabled(true); }), 1);
    EXPECT_EQ(drawnSize(number), glm::vec2(100, 40));
}

// A pooled leaf that nothing arranges is laid out as it is switched on, with no layout pass at the update: it takes
// the size and place that the rectangle it comes back to has now, resized while it was off or another it was moved to.
TEST_F(Layout, ALeafSwitchedOnIsLaidOutAtOnceWhereItComesBack)
{
    const Ref<Node> root = Build(R"(
<RectTransform fill="true">
  <RectTransform id="a" sizeDelta="400, 100">
    <Image id="edge" anchorMin="0, 0" anchorMax="1, 0" pivot="0.5, 0" sizeDelta="0, 20"/>
  </RectTransform>
  <RectTransform id="b" sizeDelta="200, 60"/>
</RectTransform>)");
    Tick();
    const auto edge = Get<UI::Image>(root, "a/edge");
    const auto edgeRect = Get<RectTransform>(root, "a/edge");
    Node& node = edge->GetNode();
    const auto switchedOnAfter = [&](const std::function<void()>& change) {
        glm::vec2 size {};
        EXPECT_EQ(PassesToSwitchOn(node, change, [&] { size = edgeRect->Size(); }), 0) << "no layout pass";
        return size;
    };

    EXPECT_EQ(switchedOnAfter([&] { Get<RectTransform>(root, "a")->SetSizeDelta({ 300, 80 }); }), glm::vec2(300, 20));
    EXPECT_EQ(node.LocalPosition().y, -40);
    EXPECT_EQ(edge->DrawSprite().Size(), glm::vec2(300, 20));

    EXPECT_EQ(switchedOnAfter([&] { node.SetParent(root->Find("b"), false); }), glm::vec2(200, 20));
    EXPECT_EQ(node.LocalPosition().y, -30);
    EXPECT_EQ(edge->DrawSprite().Size(), glm::vec2(200, 20));
}

// A bar switched on again is laid out at once with the few rectangles under it, each sized from the one above as a
// layout pass sizes it; a subtree that a group arranges inside is left to the pass.
TEST_F(Layout, ABarSwitchedOnIsLaidOutAtOnceWithTheRectanglesUnderIt)
{
    const Ref<Node> root = Build(R"(
<RectTransform fill="true">
  <RectTransform id="folder" sizeDelta="400, 100">
    <RectTransform id="bar" sizeDelta="110, 20">
      <Image id="track" fill="true"/>
      <RectTransform id="area" anchorMin="0, 0" anchorMax="1, 1" sizeDelta="-6, -6">
        <Image id="fill" anchorMin="0, 0" anchorMax="1, 1" sizeDelta="0, 0"/>
      </RectTransform>
    </RectTransform>
    <Column id="list" sizeDelta="100, 100">
      <RectTransform id="row" sizeDelta="100, 30"/>
    </Column>
  </RectTransform>
</RectTransform>)");
    Tick();
    Node& bar = *root->Find("folder/bar");
    const auto area = Get<RectTransform>(root, "folder/bar/area");
    const auto fill = Get<UI::Image>(root, "folder/bar/area/fill");

    EXPECT_EQ(PassesToSwitchOn(bar, [] { }), 0) << "switched on again as it was";
    EXPECT_EQ(fill->DrawSprite().Size(), glm::vec2(104, 14));
    EXPECT_EQ(PassesToSwitchOn(bar, [&] { Get<RectTransform>(root, "folder/bar")->SetSizeDelta({ 60, 16 }); }), 0);
    EXPECT_EQ(area->Size(), glm::vec2(54, 10));
    EXPECT_EQ(fill->DrawSprite().Size(), glm::vec2(54, 10));
    EXPECT_EQ(PassesToSwitchOn(bar, [&] { area->SetSizeDelta({ -10, -10 }); }), 0);
    EXPECT_EQ(area->Size(), glm::vec2(50, 6));
    EXPECT_EQ(fill->DrawSprite().Size(), glm::vec2(50, 6));

    EXPECT_EQ(PassesToSwitchOn(*root->Find("folder/list"), [] { }), 1) << "arranged by its group";
}

// Whether a group arranges a node or a fitter sizes it is known again each time one is added, switched off or on, or
// destroyed, among more folders than are remembered without one.
TEST_F(Layout, AGroupOrFitterAddedOrTakenAwayLaterIsSeen)
{
    const char* const folder
        = R"(<RectTransform sizeDelta="400, 400"><RectTransform active="false"/>)"
          R"(<RectTransform sizeDelta="100, 100" anchorMin="0, 0" anchorMax="0, 0"/></RectTransform>)";
    std::string folders;
    for (int i = 0; i < 6; ++i)
        folders += folder;
    const Ref<Node> root = Build("<RectTransform fill=\"true\">" + folders + "</RectTransform>");
    Tick();
    const auto hidden = [&](size_t f) { return root->Child(f)->Child(0); };
    const auto grouped = [&](size_t f) { return !Canvas::LeavesNoRoom(*hidden(f)); };
    for (size_t f = 0; f < root->ChildCount(); ++f)
        EXPECT_FALSE(grouped(f)) << f;
    const Ref<Column> column = root->Child(2)->AddComponent<Column>();
    for (size_t f = 0; f < root->ChildCount(); ++f)
        EXPECT_EQ(grouped(f), f == 2) << f;
    column->SetEnabled(false);
    EXPECT_FALSE(grouped(2));
    column->SetEnabled(true);
    EXPECT_TRUE(grouped(2));
    column->DestroyImmediate();
    EXPECT_FALSE(grouped(2));

    // A bar's fill is resized on the spot until a fitter sizes it; then the layout does.
    const Ref<RectTransform> fill = root->Child(4)->Child(1)->GetComponent<RectTransform>();
    fill->SetAnchorsNow({ 0, 0 }, { 0.5f, 1 });
    EXPECT_EQ(fill->Size(), glm::vec2(300, 500));
    const Ref<ContentSizeFitter> fitter = fill->GetNode().AddComponent<ContentSizeFitter>();
    fitter->SetFit(0, FitMode::PreferredSize);
    fill->SetAnchorsNow({ 0, 0 }, { 0.25f, 1 });
    EXPECT_EQ(fill->Size(), glm::vec2(300, 500)) << "left to the layout";
    Tick();
    EXPECT_EQ(fill->Size().x, 0) << "as the fitter sizes it: nothing in it asks for room";
    fitter->SetEnabled(false);
    fill->SetAnchorsNow({ 0, 0 }, { 0.5f, 1 });
    EXPECT_EQ(fill->Size().x, 200 + fill->SizeDelta().x) << "on the spot while the fitter is off";
    fitter->SetEnabled(true);
    const glm::vec2 before = fill->Size();
    fill->SetAnchorsNow({ 0, 0 }, { 0.25f, 1 });
    EXPECT_EQ(fill->Size(), before) << "left to the layout again";
    // And a group that comes to arrange it.
    const Ref<RectTransform> other = root->Child(5)->Child(1)->GetComponent<RectTransform>();
    other->SetAnchorsNow({ 0, 0 }, { 0.5f, 1 });
    EXPECT_EQ(other->Size(), glm::vec2(300, 500));
    root->Child(5)->AddComponent<Column>();
    other->SetAnchorsNow({ 0, 0 }, { 0.25f, 1 });
    EXPECT_EQ(other->Size(), glm::vec2(300, 500)) << "left to the group";
}

// A node switched on, a faded group or a moved node take their place in the draw order without the rest of the
// canvas being walked; one switched off leaves it at no cost. A crowd of numbers over a battle field costs what
// changed, whatever the crowd.
TEST_F(Layout, TheDrawOrderTakesInOnlyWhatChanged)
{
    const Ref<Node> root = Build(R"(
<RectTransform fill="true">
  <RectTransform id="bars" fill="true">
    <Image/><Image/><Image/><Image/><Image/><Image/><Image/><Image/>
    <RectTransform id="bar" active="false"><Image id="track"/><Image id="fill"/></RectTransform>
  </RectTransform>
  <RectTransform id="panel" fill="true" with="CanvasGroup">
    <Image id="back"/><Label id="title" text="Wave 71" size="40"/>
  </RectTransform>
  <RectTransform id="numbers" fill="true">
    <Label text="120" size="40"/><Label text="1.2K" size="40"/><Label text="99" size="40"/>
  </RectTransform>
</RectTransform>)");
    Tick();
    const Node& canvasNode = canvas->GetNode();
    EXPECT_EQ(DrawOrder(*canvas), HierarchyOrder(canvasNode));
    const auto visited = [] { return Canvas::VisitedGraphics(); };

    int before = visited();
    const Ref<Node> bar = root->Find("bars/bar");
    bar->SetActive(true);
    Tick();
    EXPECT_EQ(visited(), before + 2);
    EXPECT_EQ(DrawOrder(*canvas), HierarchyOrder(canvasNode));
    EXPECT_LT(Get<UI::Image>(root, "bars/bar/fill")->Depth(), Get<UI::Image>(root, "panel/back")->Depth());

    before = visited();
    bar->SetActive(false);
    root->Find("numbers")->Child(1)->SetActive(false);
    Tick();
    EXPECT_EQ(visited(), before);
    EXPECT_EQ(DrawOrder(*canvas), HierarchyOrder(canvasNode));

    // A pooled copy comes back last among its siblings.
    before = visited();
    const Ref<Node> reused = root->Find("numbers")->Child(1);
    reused->SetAsLastSibling();
    reused->SetActive(true);
    Tick();
    EXPECT_EQ(visited(), before + 1);
    EXPECT_EQ(DrawOrder(*canvas), HierarchyOrder(canvasNode));

    // A group's new alpha reaches its own graphics alone.
    before = visited();
    Get<CanvasGroup>(root, "panel")->SetAlpha(0.5f);
    Tick();
    EXPECT_EQ(visited(), before + 2);
    EXPECT_FLOAT_EQ(Get<Label>(root, "panel/title")->GroupAlpha(), 0.5f);
    EXPECT_FLOAT_EQ(root->Find("bars")->Child(0)->GetComponent<UI::Image>()->GroupAlpha(), 1);

    // Moved first, the panel draws first; the order stays what a whole pass makes of it.
    root->Find("panel")->SetAsFirstSibling();
    bar->SetActive(true);
    Tick();
    EXPECT_EQ(DrawOrder(*canvas), HierarchyOrder(canvasNode));
    const std::vector<const Graphic*> partial = DrawOrder(*canvas);
    canvas->MarkVisualDirty();
    Tick();
    EXPECT_EQ(DrawOrder(*canvas), partial);
}

// Nodes switched on together under one folder share what the nodes above hand down; one under another folder in the
// same frame, or under the same folder after its group changed, takes that folder's own.
TEST_F(Layout, NodesSwitchedOnTogetherInheritTheirOwnFolders)
{
    const Ref<Node> root = Build(R"(
<RectTransform fill="true">
  <RectTransform id="faded" fill="true" with="CanvasGroup" alpha="0.5" blocksRaycasts="false">
    <Image active="false"/><Image active="false"/><Image active="false"/>
  </RectTransform>
  <RectTransform id="plain" fill="true">
    <Image active="false"/><Image active="false"/>
  </RectTransform>
</RectTransform>)");
    Tick();
    const Ref<Node> faded = root->Find("faded"), plain = root->Find("plain");
    const auto image = [](const Ref<Node>& folder, size_t i) { return folder->Child(i)->GetComponent<UI::Image>(); };
    faded->Child(0)->SetActive(true);
    plain->Child(0)->SetActive(true);
    faded->Child(1)->SetActive(true);
    plain->Child(1)->SetActive(true);
    Tick();
    for (size_t i = 0; i < 2; ++i) {
        EXPECT_FLOAT_EQ(image(faded, i)->GroupAlpha(), 0.5f) << i;
        EXPECT_FALSE(image(faded, i)->GroupBlocksRaycasts()) << i;
        EXPECT_FLOAT_EQ(image(plain, i)->GroupAlpha(), 1) << i;
        EXPECT_TRUE(image(plain, i)->GroupBlocksRaycasts()) << i;
    }
    Get<CanvasGroup>(root, "faded")->SetAlpha(0.25f);
    Tick();
    faded->Child(2)->SetActive(true);
    Tick();
    EXPECT_FLOAT_EQ(image(faded, 2)->GroupAlpha(), 0.25f);
    EXPECT_EQ(DrawOrder(*canvas), HierarchyOrder(canvas->GetNode()));
}

// A burst of numbers switched on in one frame over a crowded field, more than a few dozen, is placed subtree by
// subtree, nested and repeated marks once; a bar shown in the middle later takes the free depths a whole pass left, and
// what draws after it keeps its depth.
TEST_F(Layout, ACrowdSwitchedOnAtOnceIsPlacedWithoutAWholePass)
{
    std::string numbers;
    for (int i = 0; i < 600; ++i)
        numbers += i % 4 == 0 ? R"(<RectTransform active="false"><Image/></RectTransform>)" : "<Image/>";
    const Ref<Node> root = Build(R"(
<RectTransform fill="true">
  <RectTransform id="bars" fill="true"><Image/><RectTransform id="bar" active="false"><Image/></RectTransform><Image/></RectTransform>
  <RectTransform id="numbers" fill="true">)"
        + numbers + R"(</RectTransform>
</RectTransform>)");
    Tick();
    const Node& canvasNode = canvas->GetNode();
    const Ref<Node> folder = root->Find("numbers");

    const int before = Canvas::VisitedGraphics();
    for (int i = 0; i < 100; ++i) {
        const Ref<Node> number = folder->Child(static_cast<size_t>(i) * 4);
        number->SetActive(true);
        RectTransform::MarkVisualDirty(*number->Child(0)); // inside the number
    }
    RectTransform::MarkVisualDirty(*folder->Child(0)); // again
    Tick();
    EXPECT_EQ(Canvas::VisitedGraphics(), before + 100) << "each number once, and nothing else";
    EXPECT_EQ(DrawOrder(*canvas), HierarchyOrder(canvasNode));

    const int lastDepth = canvas->DrawnItems().back().depth;
    root->Find("bars/bar")->SetActive(true);
    Tick();
    EXPECT_EQ(DrawOrder(*canvas), HierarchyOrder(canvasNode));
    EXPECT_EQ(canvas->DrawnItems().back().depth, lastDepth) << "the numbers after the bar kept their depths";

    // A hundred numbers going in one frame while two come: the order stays what a whole pass makes of it, and what
    // stayed keeps its depth.
    const Ref<UI::Image> barImage = root->Find("bars/bar")->Child(0)->GetComponent<UI::Image>();
    const int barDepth = barImage->Depth();
    const int visitedBefore = Canvas::VisitedGraphics();
    for (size_t i = 1; i < 200; i += 2)
        folder->Child(i)->SetActive(false);
    folder->Child(400)->SetActive(true);
    folder->Child(404)->SetActive(true);
    Tick();
    EXPECT_EQ(Canvas::VisitedGraphics(), visitedBefore + 2);
    EXPECT_EQ(DrawOrder(*canvas), HierarchyOrder(canvasNode));
    EXPECT_EQ(barImage->Depth(), barDepth);
}

// Numbers switched on in a row go into the draw order as one run, what draws after them moving up once they have used
// the free depths; a bar switched on between two of them in the same frame, a number further on and one on a spent
// depth each break the run, and the order stays what a whole pass makes of it.
TEST_F(Layout, NumbersSwitchedOnInARowKeepTheDrawOrderOfAWholePass)
{
    std::string numbers;
    for (int i = 0; i < 40; ++i)
        numbers += R"(<RectTransform active="false"><Image/><Image/></RectTransform>)";
    const Ref<Node> root = Build(R"(
<RectTransform fill="true">
  <RectTransform id="bars" fill="true"><RectTransform id="bar" active="false"><Image/></RectTransform></RectTransform>
  <RectTransform id="numbers" fill="true">)"
        + numbers + R"(</RectTransform>
  <RectTransform id="hud" fill="true"><Image/><Image/><Image/></RectTransform>
</RectTransform>)");
    Tick();
    const Ref<Node> folder = root->Find("numbers");
    const Node& canvasNode = canvas->GetNode();
    const std::vector<std::vector<size_t>> frames {
        { 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11 }, // longer than the gap before the hud
        { 20, 21, 39, 22, 23 }, // one further on between
        { 12, 13, 30, 31, 14 },
    };
    for (size_t f = 0; f < frames.size(); ++f) {
        for (const size_t i : frames[f]) {
            folder->Child(i)->SetActive(true);
            if (f == 1 && i == 21)
                root->Find("bars/bar")->SetActive(true);
        }
        Tick();
        ASSERT_EQ(DrawOrder(*canvas), HierarchyOrder(canvasNode)) << f;
    }
}

// A subtree switched on is laid out and placed as a whole once it is on, with nothing marked for each of its parts; a
// component that forces an update while it is being enabled still finds what is on so far laid out, and so does one
// on a node that such a component switches on.
TEST_F(Layout, ASubtreeSwitchedOnIsLaidOutForWhatItsComponentsReadMeanwhile)
{
    const Ref<Node> root = Build(R"(
<RectTransform fill="true">
  <RectTransform id="holder" sizeDelta="600, 130">
    <RectTransform id="panel" fill="true" active="false">
      <RectTransform id="inner" fill="true"><Image/></RectTransform>
      <RectTransform id="reader"/>
    </RectTransform>
  </RectTransform>
  <RectTransform id="other" sizeDelta="300, 40" active="false">
    <RectTransform id="otherInner" fill="true"><Image/></RectTransform>
  </RectTransform>
</RectTransform>)");
    Tick();
    Get<RectTransform>(root, "holder")->SetSizeDelta({ 800, 200 });
    Tick();
    const Ref<SizeReader> reader = root->Find("holder/panel/reader")->AddComponent<SizeReader>();
    reader->watched = Get<RectTransform>(root, "holder/panel/inner");
    reader->switchOn = root->Find("other");
    const Ref<SizeReader> nested = root->Find("other/otherInner")->AddComponent<SizeReader>();
    nested->watched = Get<RectTransform>(root, "other/otherInner");

    root->Find("holder/panel")->SetActive(true);
    ASSERT_EQ(reader->seen.size(), 1u);
    EXPECT_EQ(reader->seen[0], glm::vec2(800, 200)) << "laid out in the holder as it now is";
    ASSERT_EQ(nested->seen.size(), 1u);
    EXPECT_EQ(nested->seen[0], glm::vec2(300, 40));
    Tick();
    EXPECT_EQ(DrawOrder(*canvas), HierarchyOrder(canvas->GetNode()));
    EXPECT_EQ(DrawOrder(*canvas).size(), 2u);
    EXPECT_EQ(Get<RectTransform>(root, "holder/panel/inner")->Size(), glm::vec2(800, 200));
}

// Pooled copies come back at the end of their siblings one after another, as a crowd of numbers spawned in one frame
// does, and then some between them are moved again: each round draws in hierarchy order.
TEST_F(Layout, CopiesSwitchedOnInARowAtTheEndDrawInHierarchyOrder)
{
    std::string numbers;
    for (int i = 0; i < 300; ++i)
        numbers += i % 3 == 0 ? R"(<RectTransform active="false"><Image/></RectTransform>)" : "<Image/>";
    const Ref<Node> root = Build(R"(
<RectTransform fill="true">
  <RectTransform id="numbers" fill="true">)"
        + numbers + R"(</RectTransform>
  <Image/>
</RectTransform>)");
    Tick();
    const Node& canvasNode = canvas->GetNode();
    const Ref<Node> folder = root->Find("numbers");
    std::vector<Ref<Node>> pooled;
    for (size_t i = 0; i < folder->ChildCount(); ++i)
        if (!folder->Child(i)->IsActiveSelf())
            pooled.push_back(folder->Child(i));

    const auto spawn = [&](size_t from, size_t count) {
        for (size_t i = from; i < from + count; ++i) {
            pooled[i]->SetAsLastSibling();
            pooled[i]->SetActive(true);
        }
    };
    spawn(0, 40);
    Tick();
    EXPECT_EQ(DrawOrder(*canvas), HierarchyOrder(canvasNode));

    // The next crowd, with one of the last moved to the front and one switched off and back on in between.
    spawn(40, 20);
    pooled[45]->SetAsFirstSibling();
    pooled[50]->SetActive(false);
    pooled[50]->SetActive(true);
    spawn(60, 20);
    Tick();
    EXPECT_EQ(DrawOrder(*canvas), HierarchyOrder(canvasNode));
}

// Bars that hid themselves lie in long runs between the few still shown; each frame some are shown again in no
// particular order while others hide, a few move, and sometimes one is shown, moved and hidden in the same frame.
// Every frame draws in hierarchy order, in the order a whole pass makes of the same tree.
TEST_F(Layout, HiddenBarsShownAgainInAnyOrderDrawInHierarchyOrder)
{
    std::string bars;
    for (int i = 0; i < 240; ++i)
        bars += i % 37 == 0
            ? R"(<RectTransform><Image/><RectTransform><Image/><Image/></RectTransform></RectTransform>)"
            : R"(<RectTransform><RectTransform active="false"><Image/><Image/></RectTransform></RectTransform>)";
    std::string numbers;
    for (int i = 0; i < 24; ++i)
        numbers += i % 3 == 0 ? "<Image/>" : R"(<Image active="false"/>)";
    const Ref<Node> root = Build(R"(
<RectTransform fill="true">
  <Image/>
  <RectTransform id="bars" fill="true">)"
        + bars + R"(</RectTransform>
  <RectTransform id="numbers" fill="true">)"
        + numbers + R"(</RectTransform>
</RectTransform>)");
    Tick();
    const Node& canvasNode = canvas->GetNode();
    const Ref<Node> folder = root->Find("bars");
    const Ref<Node> numberFolder = root->Find("numbers");
    std::mt19937 random(71);
    std::vector<size_t> order(folder->ChildCount());
    for (size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    for (int frame = 0; frame < 24; ++frame) {
        std::shuffle(order.begin(), order.end(), random);
        for (size_t n = 0; n < 40; ++n) {
            const Ref<Node> visual = folder->Child(order[n])->Child(0);
            visual->SetActive(!visual->IsActiveSelf() || n % 5 == 0);
            // Numbers after all the bars, switched on and off among them in the same frame, as hits show both.
            if (n % 3 == 0) {
                const Ref<Node> number = numberFolder->Child(order[n] % numberFolder->ChildCount());
                number->SetActive(!number->IsActiveSelf());
            }
        }
        if (frame % 3 == 1) {
            folder->Child(order[40])->SetAsLastSibling();
            folder->Child(order[41])->SetSiblingIndex(order[42]);
            const Ref<Node> flicker = folder->Child(order[43])->Child(0);
            flicker->SetActive(true);
            folder->Child(order[43])->SetAsFirstSibling();
            flicker->SetActive(false);
        }
        Tick();
        const std::vector<const Graphic*> partial = DrawOrder(*canvas);
        ASSERT_EQ(partial, HierarchyOrder(canvasNode)) << "frame " << frame;
        if (frame % 6 == 5) {
            canvas->MarkVisualDirty();
            Tick();
            ASSERT_EQ(DrawOrder(*canvas), partial) << "frame " << frame;
        }
    }
}

// Bars shown again before an effect inside the UI move it along the draw order: it keeps its handle there and sorts
// after them, and once it goes the handle is false.
TEST_F(Layout, AnEffectAfterBarsShownAgainKeepsItsPlaceUntilItGoes)
{
    std::string bars;
    for (int i = 0; i < 60; ++i)
        bars += R"(<RectTransform><RectTransform active="false"><Image/><Image/></RectTransform></RectTransform>)";
    const Ref<Node> root = Build(R"(
<RectTransform fill="true">
  <RectTransform id="bars" fill="true">)"
        + bars + R"(</RectTransform>
  <ParticleEmitter id="effect" playOnEnable="false"/>
  <RectTransform id="numbers" fill="true"><Image/><Image/></RectTransform>
</RectTransform>)");
    Tick();
    const Ref<ParticleEmitter> effect = Get<ParticleEmitter>(root, "effect");
    const Ref<Node> folder = root->Find("bars");
    const auto effectItems = [&] {
        std::vector<const Canvas::DrawnItem*> items;
        for (const Canvas::DrawnItem& item : canvas->DrawnItems())
            if (item.particles.Identity())
                items.push_back(&item);
        return items;
    };
    for (size_t shown = 0; shown < 12; ++shown) {
        folder->Child(59 - shown * 5)->Child(0)->SetActive(true);
        Tick();
        ASSERT_EQ(DrawOrder(*canvas), HierarchyOrder(canvas->GetNode())) << shown;
        const std::vector<const Canvas::DrawnItem*> items = effectItems();
        ASSERT_EQ(items.size(), 1u) << shown;
        EXPECT_EQ(items[0]->particles.TryGet(), effect.TryGet());
        EXPECT_EQ(effect->System().Order(), items[0]->depth);
        const Canvas::DrawnItem& last = canvas->DrawnItems().back();
        EXPECT_GT(last.depth, items[0]->depth) << "the numbers draw after the effect";
    }
    root->Find("effect")->Destroy();
    Tick();
    folder->Child(3)->Child(0)->SetActive(true);
    Tick();
    for (const Canvas::DrawnItem* item : effectItems())
        EXPECT_FALSE(item->particles) << "a handle to the effect that went turns false";
    EXPECT_EQ(DrawOrder(*canvas), HierarchyOrder(canvas->GetNode()));
}

// A pooled copy handed, while off, to a folder of another canvas is laid out and drawn by that one once switched on,
// and the first draws it no more.
TEST_F(Layout, ACopyMovedWhileOffToAnotherCanvasDrawsThere)
{
    const Ref<Node> root
        = Build(R"(<RectTransform fill="true"><Label id="number" text="120" size="40"/><Image/></RectTransform>)");
    const Ref<Canvas> other = Canvas::CreateOverlay("Other", 1);
    const Ref<Node> folder = other->GetNode().CreateChild("folder");
    RectTransform::Ensure(*folder)->Stretch();
    Tick();
    const Ref<Label> number = Get<Label>(root, "number");
    ASSERT_EQ(number->OwningCanvas(), canvas.Get());

    number->GetNode().SetActive(false);
    Tick();
    number->GetNode().SetParent(folder, false);
    number->GetNode().SetActive(true);
    number->SetText("1.2K");
    Tick();
    EXPECT_EQ(number->OwningCanvas(), other.Get());
    const auto lists = [&](const Canvas& drawing) {
        for (const Canvas::DrawnItem& item : drawing.DrawnItems())
            if (item.graphic == number.Get())
                return true;
        return false;
    };
    EXPECT_TRUE(lists(*other));
    EXPECT_FALSE(lists(*canvas));
    EXPECT_EQ(DrawOrder(*other), HierarchyOrder(other->GetNode()));
    EXPECT_EQ(DrawOrder(*canvas), HierarchyOrder(canvas->GetNode()));

    // Moved back while on, it is drawn by the first again, although its graphic last drew on the other.
    number->GetNode().SetParent(root, false);
    EXPECT_EQ(Canvas::RootAbove(number->GetNode()), canvas.Get());
    Tick();
    EXPECT_EQ(number->OwningCanvas(), canvas.Get());
    EXPECT_TRUE(lists(*canvas));
    EXPECT_FALSE(lists(*other));
    EXPECT_EQ(DrawOrder(*canvas), HierarchyOrder(canvas->GetNode()));
}

// Only root canvases lay out and list what they draw, and whether a canvas is one follows the tree: a canvas put on a
// node above a root takes it in, it is a root again once that canvas goes, and a nested canvas placed among the
// scene's roots (as a pool places a copy without a parent) draws on its own.
TEST_F(Layout, ACanvasIsARootWhileNoCanvasLiesAboveIt)
{
    Build(R"(<RectTransform fill="true"/>)");
    const Ref<Node> box = SceneManager::ActiveScene().CreateRoot("Box");
    RectTransform::Ensure(*box)->Stretch();
    const Ref<Node> panelNode = box->CreateChild("Panel");
    RectTransform::Ensure(*panelNode)->Stretch();
    const Ref<Canvas> panel = panelNode->AddComponent<Canvas>();
    const Ref<Node> dotNode = panelNode->CreateChild("Dot");
    RectTransform::Ensure(*dotNode);
    const Ref<UI::Image> dot = dotNode->AddComponent<UI::Image>();
    const auto lists = [&](const Canvas& drawing) {
        for (const Canvas::DrawnItem& item : drawing.DrawnItems())
            if (item.graphic == dot.Get())
                return true;
        return false;
    };
    // Its rectangle moves its node while the canvas lies under another, and leaves it to a root canvas.
    const Ref<RectTransform> panelRect = panelNode->GetComponent<RectTransform>();
    const auto placedBy = [&](float x) {
        const glm::vec3 before = panelNode->LocalPosition();
        panelRect->SetAnchoredPosition({ x, 0 });
        return panelNode->LocalPosition() != before;
    };
    Canvas::ForceUpdateCanvases();
    EXPECT_TRUE(panel->IsRootCanvas());
    EXPECT_TRUE(lists(*panel));
    EXPECT_FALSE(placedBy(30));

    const Ref<Canvas> outer = box->AddComponent<Canvas>();
    EXPECT_FALSE(panel->IsRootCanvas());
    EXPECT_EQ(panel->RootCanvas(), outer.Get());
    EXPECT_TRUE(placedBy(40)) << "a canvas added above";
    Canvas::ForceUpdateCanvases();
    EXPECT_TRUE(lists(*outer));
    EXPECT_FALSE(lists(*panel)) << "a nested canvas draws through its root";

    outer->DestroyImmediate();
    EXPECT_FALSE(placedBy(50)) << "the canvas above gone";
    EXPECT_TRUE(panel->IsRootCanvas());
    Canvas::ForceUpdateCanvases();
    EXPECT_TRUE(lists(*panel));

    panelNode->SetParent(canvas->GetNode(), false);
    EXPECT_EQ(panelRect->ParentRectTransform(), canvas->GetNode().GetComponent<RectTransform>().Get());
    EXPECT_TRUE(placedBy(60)) << "moved under a canvas";
    Canvas::ForceUpdateCanvases();
    EXPECT_TRUE(lists(*canvas));
    EXPECT_FALSE(lists(*panel));
    SceneManager::ActiveScene().AddRoot(*panelNode);
    EXPECT_EQ(panelRect->ParentRectTransform(), nullptr);
    EXPECT_FALSE(placedBy(70)) << "moved out of it";
    EXPECT_TRUE(panel->IsRootCanvas());
    Canvas::ForceUpdateCanvases();
    EXPECT_TRUE(lists(*panel));
    EXPECT_FALSE(lists(*canvas));

    // Switched off and on, it is updated as a root again; disabled, it is not.
    panelNode->SetActive(false);
    panelNode->SetActive(true);
    dot->SetColor(Color::White().WithAlpha(0.5f));
    dotNode->SetActive(false);
    dotNode->SetActive(true);
    Canvas::ForceUpdateCanvases();
    EXPECT_TRUE(lists(*panel));
    panel->SetEnabled(false);
    Canvas::ForceUpdateCanvases();
    EXPECT_FALSE(lists(*panel));
    panel->SetEnabled(true);
    Canvas::ForceUpdateCanvases();
    EXPECT_TRUE(lists(*panel));
}

// The canvas of a bar over a unit lies under nodes that carry no UI (the unit, a holder) and moves with them: it is
// nested while they are under a canvas and a root once they leave it, whichever of its ancestors moved, and nodes that
// carry no canvas moving about it change nothing.
TEST_F(Layout, ACanvasCarriedByAnAncestorFollowsWhatThatAncestorIsUnder)
{
    Build(R"(<RectTransform fill="true"/>)");
    Scene& scene = SceneManager::ActiveScene();
    const Ref<Node> unit = scene.CreateRoot("Unit");
    const Ref<Node> holder = unit->CreateChild("Holder");
    const Ref<Node> barNode = holder->CreateChild("Bar");
    const Ref<Canvas> bar = barNode->AddComponent<Canvas>();
    const Ref<Node> fillNode = barNode->CreateChild("Fill");
    RectTransform::Ensure(*fillNode);
    const Ref<UI::Image> fill = fillNode->AddComponent<UI::Image>();
    const auto lists = [&](const Canvas& drawing) {
        return std::ranges::any_of(
            drawing.DrawnItems(), [&](const Canvas::DrawnItem& item) { return item.graphic == fill.Get(); });
    };
    const Ref<Node> effect = scene.CreateRoot("Effect");
    Canvas::ForceUpdateCanvases();
    EXPECT_TRUE(bar->IsRootCanvas());
    EXPECT_TRUE(lists(*bar));

    unit->SetParent(canvas->GetNode(), false);
    effect->SetParent(holder);
    EXPECT_FALSE(bar->IsRootCanvas()) << "its unit moved under a canvas";
    EXPECT_EQ(bar->RootCanvas(), canvas.Get());
    Canvas::ForceUpdateCanvases();
    EXPECT_TRUE(lists(*canvas));
    effect->SetParent(nullptr);
    EXPECT_EQ(bar->RootCanvas(), canvas.Get()) << "a node without a canvas moved out beside it";

    scene.AddRoot(*unit);
    EXPECT_TRUE(bar->IsRootCanvas()) << "its unit among the scene's roots again";
    holder->SetParent(canvas->GetNode(), false);
    EXPECT_FALSE(bar->IsRootCanvas()) << "its holder moved under a canvas";
    Canvas::ForceUpdateCanvases();
    EXPECT_TRUE(lists(*canvas));
    EXPECT_FALSE(lists(*bar));

    // The canvas taken off and another put on a node further down: that one follows the moves as the first did.
    holder->SetParent(unit, false);
    bar->DestroyImmediate();
    const Ref<Canvas> inner = fillNode->AddComponent<Canvas>();
    EXPECT_TRUE(inner->IsRootCanvas());
    unit->SetParent(canvas->GetNode(), false);
    EXPECT_FALSE(inner->IsRootCanvas()) << "carried under a canvas after the first went";
    EXPECT_EQ(inner->RootCanvas(), canvas.Get());
    scene.AddRoot(*unit);
    EXPECT_TRUE(inner->IsRootCanvas());
}

} // namespace
} // namespace Engine::Testing
