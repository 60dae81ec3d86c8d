#include "engine/ui/AspectPlacement.h"

#include "UiFixture.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"

#include <gtest/gtest.h>

namespace Engine::Testing {
namespace {

using namespace Engine::UI;

class AspectPlacementTest : public UiFixture { };

// A strip of three cells lies in a row over the bottom right of a 9:16 screen; a 3:4 one puts it in a column at
// the right edge, and going back to 9:16 gives the template's row again. Windows wider than 3:4 keep a 3:4 canvas.
TEST_F(AspectPlacementTest, TheCanvasShapePicksTheRectangleAndTheGridFollowsIt)
{
    const Ref<Node> root = Build(R"(
<RectTransform fill="true">
  <Grid id="strip" with="AspectPlacement" cellSize="132, 150" spacing="10, 10" align="BottomRight"
      anchorMin="0.5, 0" anchorMax="0.5, 0" pivot="1, 0" anchoredPosition="516, 712" sizeDelta="420, 150"
      wideFrom="0.7" wideAnchorMin="1, 0" wideAnchorMax="1, 0" widePivot="1, 0" widePosition="-20, 712" wideSize="132, 470">
    <RectTransform id="a"/>
    <RectTransform id="b"/>
    <RectTransform id="c"/>
  </Grid>
</RectTransform>)");
    const auto strip = Get<RectTransform>(root, "strip");
    const auto placement = Get<AspectPlacement>(root, "strip");
    const auto grid = Get<Grid>(root, "strip");
    struct Case {
        int width, height;
        bool wide;
        float right, top, stripWidth;
        int columns;
    };
    const Case cases[] = {
        { 540, 960, false, 540 + 516, 712 + 150, 420, 3 },
        { 720, 960, true, 1440 - 20, 712 + 470, 132, 1 },
        { 540, 1170, false, 540 + 516, 712 + 150, 420, 3 },
        { 690, 960, true, 1380 - 20, 712 + 470, 132, 1 },
        { 1280, 960, true, 1440 - 20, 712 + 470, 132, 1 },
        { 540, 960, false, 540 + 516, 712 + 150, 420, 3 },
    };
    for (const Case& item : cases) {
        const ScreenLayout screen = ScreenLayout::ForWindow(item.width, item.height);
        Canvas::SetScreen(screen);
        Tick();
        Canvas::ForceUpdateCanvases();
        const std::string name = std::to_string(item.width) + "x" + std::to_string(item.height);
        EXPECT_EQ(placement->IsWide(), item.wide) << name;
        const glm::vec2 upperRight = screen.PixelToCanvas(strip->WorldCorners()[2]);
        EXPECT_NEAR(upperRight.x, item.right, 0.5f) << name;
        EXPECT_NEAR(upperRight.y, item.top, 0.5f) << name;
        EXPECT_NEAR(strip->Size().x, item.stripWidth, 0.01f) << name;
        EXPECT_EQ(grid->ColumnsInUse(), item.columns) << name;
    }
}

} // namespace
} // namespace Engine::Testing
