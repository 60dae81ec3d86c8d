#include "engine/ui/StayOnScreen.h"

#include "UiFixture.h"
#include "engine/ui/RectTransform.h"

#include <gtest/gtest.h>

namespace Engine::Testing {
namespace {

using namespace Engine::UI;

class StayOnScreenTest : public UiFixture { };

// A panel of 340 units opens above and left of a slot's right edge. A slot in the middle keeps it where the
// template puts it; one at the left edge has it slide right until it is 12 units inside; at the right edge it
// stays, for it already lies inside. The slide follows the slot when it moves back to the middle.
TEST_F(StayOnScreenTest, APanelSlidesBackInsideTheCanvasOnlyAsFarAsItMust)
{
    const ScreenLayout screen = ScreenLayout::ForWindow(540, 960);
    Canvas::SetScreen(screen);
    const Ref<Node> root = Build(R"(
<RectTransform fill="true">
  <RectTransform id="slot" anchorMin="0, 0" anchorMax="0, 0" pivot="0, 0" anchoredPosition="500, 700" sizeDelta="112, 120">
    <RectTransform id="panel" with="StayOnScreen" anchorMin="1, 1" anchorMax="1, 1" pivot="1, 0" anchoredPosition="0, 10" sizeDelta="340, 140"/>
  </RectTransform>
</RectTransform>)");
    const auto slot = Get<RectTransform>(root, "slot");
    const auto panel = Get<RectTransform>(root, "slot/panel");
    const auto stay = Get<StayOnScreen>(root, "slot/panel");
    struct Case {
        float slotX, panelLeft, shift;
    };
    const Case cases[] = {
        { 500, 500 + 112 - 340, 0 },
        { 20, 12, 12 - (20 + 112 - 340) },
        { 1080 - 132, 1080 - 20 - 340, 0 },
        { 500, 500 + 112 - 340, 0 },
    };
    for (const Case& item : cases) {
        slot->SetAnchoredPosition({ item.slotX, 700 });
        // The slide is worked out from the layout of the frame before, and laid out in the next.
        for (int frame = 0; frame < 2; ++frame) {
            Canvas::ForceUpdateCanvases();
            Tick();
        }
        Canvas::ForceUpdateCanvases();
        const glm::vec2 lowerLeft = screen.PixelToCanvas(panel->WorldCorners()[0]);
        EXPECT_NEAR(lowerLeft.x, item.panelLeft, 0.5f) << item.slotX;
        EXPECT_NEAR(lowerLeft.y, 700 + 120 + 10, 0.5f) << item.slotX;
        EXPECT_NEAR(stay->Shift(), item.shift, 0.01f) << item.slotX;
    }
}

} // namespace
} // namespace Engine::Testing
