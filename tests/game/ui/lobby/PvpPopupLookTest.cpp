#include "engine/scene/Node.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/toolkit/PlayerDataFixture.h"

#include <cmath>
#include <gtest/gtest.h>

namespace Morvane::Template::Testing {
namespace {

/// The duel popup from its real template over a player's models.
class PvpPopupLookTest : public PlayerDataFixture {
protected:
    /// The height on the screen of the middle of the label's text, as laid out in its box.
    static float TextMiddle(const Engine::Node& node)
    {
        const auto transform = node.GetComponent<Engine::UI::RectTransform>();
        const auto layout = node.GetComponent<Engine::UI::Label>()->LayoutInfo();
        const Engine::Rect box = transform->ScreenRect();
        const float scale = box.height / transform->GetRect().height;
        return box.Top() - (layout->Y + layout->Height / 2) * scale;
    }
};

/// Each caption of the season panel reads on one line with its figure: the captions stood at the top of their boxes,
/// above the middle that the timer, the score and the rank are drawn on.
TEST_F(PvpPopupLookTest, EachCaptionSitsOnTheLineOfItsFigure)
{
    const auto popup = Instantiate("popups/Popup_PvP");
    ASSERT_TRUE(popup);
    Tick();
    for (const char* figure : { "seasonTimerText", "battleScoreText", "rankingText" }) {
        SCOPED_TRACE(figure);
        const auto value = popup->FindInChildren([figure](const Engine::Node& n) { return n.Name() == figure; });
        ASSERT_TRUE(value);
        // The caption is the label beside the figure in its row, the one whose box shares the figure's height.
        const Engine::Rect valueBox = value->GetComponent<Engine::UI::RectTransform>()->ScreenRect();
        const Engine::Node* caption = nullptr;
        for (const auto& sibling : value->Parent()->Children())
            if (sibling.Get() != value.Get() && sibling->GetComponent<Engine::UI::Label>()
                && std::abs(sibling->GetComponent<Engine::UI::RectTransform>()->ScreenRect().Center().y
                       - valueBox.Center().y)
                    < 1)
                caption = sibling.Get();
        ASSERT_TRUE(caption);
        EXPECT_NEAR(TextMiddle(*caption), TextMiddle(*value), valueBox.height * 0.05f);
    }
}

} // namespace
} // namespace Morvane::Template::Testing
