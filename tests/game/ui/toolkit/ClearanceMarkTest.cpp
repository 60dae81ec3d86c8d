/*
 * Checks the screen areas that toasts and world buttons must keep clear of. Two marks of different
 * kinds are built at known places, and each kind is asked through its static functions whether
 * sample rectangles overlap it. Hiding and showing one node then proves that the lists follow what
 * is visible and stay separate.
 */
#include "engine/render/Geometry.h"
#include "engine/ui/UiFixture.h"
#include "game/ui/toolkit/toast/ToastClearance.h"
#include "game/ui/toolkit/world/FollowingUIClearance.h"

#include <gtest/gtest.h>

namespace Morvane::Template::Testing {

class ClearanceMarkTest : public Engine::Testing::UiFixture { };

// Toasts step off a popup's frame and world buttons off the HUD's board: each kind of mark answers for its own
// rectangles only, while its node shows, and once however often it is enabled.
TEST_F(ClearanceMarkTest, EachKindOfMarkCoversWhatOverlapsItsOwnShownRectangles)
{
    // With anchors and pivots at the lower left corner, the position and size in the text are the
    // screen rectangle itself. The frame spans 100 to 900 across and 1000 to 1400 up, and the
    // board 0 to 1080 across and 0 to 300 up.
    const Engine::Ref<Engine::Node> root = Build(R"(<RectTransform anchorMin="0, 0" anchorMax="1, 1" sizeDelta="0, 0">
  <RectTransform id="frame" with="ToastClearance" anchorMin="0, 0" anchorMax="0, 0" pivot="0, 0" anchoredPosition="100, 1000" sizeDelta="800, 400"/>
  <RectTransform id="board" with="FollowingUIClearance" anchorMin="0, 0" anchorMax="0, 0" pivot="0, 0" sizeDelta="1080, 300"/>
</RectTransform>)");
    ASSERT_EQ(ToastClearance::Active().size(), 1u);
    ASSERT_EQ(FollowingUIClearance::Active().size(), 1u);
    EXPECT_EQ(ToastClearance::Active()[0]->ScreenRect(), (Engine::Rect { 100, 1000, 800, 400 }));

    struct Case {
        const char* what;
        Engine::Rect element;
        bool overTheFrame, overTheBoard;
    };
    // Touching is not overlapping. An element that starts at x = 900 or y = 1400 only shares an
    // edge with the frame, and one at y = 300 rests on the board, while one at y = 250 reaches 50
    // into it.
    for (const Case& c : {
             Case { "inside the frame", { 200, 1100, 100, 100 }, true, false },
             Case { "across the board's top", { 500, 250, 100, 100 }, false, true },
             Case { "on the frame's top edge", { 200, 1400, 100, 100 }, false, false },
             Case { "beside the frame", { 900, 1100, 100, 100 }, false, false },
             Case { "on the board's top edge", { 500, 300, 100, 100 }, false, false },
         }) {
        EXPECT_EQ(ToastClearance::Covers(c.element), c.overTheFrame) << c.what;
        EXPECT_EQ(FollowingUIClearance::Covers(c.element), c.overTheBoard) << c.what;
    }

    const Engine::Ref<Engine::Node> frame = root->Find("frame");
    frame->SetActive(false);
    EXPECT_TRUE(ToastClearance::Active().empty());
    EXPECT_FALSE(ToastClearance::Covers({ 200, 1100, 100, 100 })) << "hidden";
    EXPECT_EQ(FollowingUIClearance::Active().size(), 1u) << "the other kind's stays";
    frame->SetActive(true);
    // The second call repeats a state that the node already has, and the list must still hold the
    // mark once.
    frame->SetActive(true);
    EXPECT_EQ(ToastClearance::Active().size(), 1u);
    EXPECT_TRUE(ToastClearance::Covers({ 200, 1100, 100, 100 })) << "shown again";
}

} // namespace Morvane::Template::Testing
