/*
 * Drives a TouchActivator with injected pointer events and checks both the stick it shows and the
 * value it feeds to the input control "stick". Press, DragTo and Release each inject an event and
 * tick, so one step of a gesture is handled before the next begins. Results are read from
 * InputControls and from the nodes' centres on the screen.
 */
#include "game/ui/toolkit/input/TouchActivator.h"

#include "ToolkitFixture.h"
#include "engine/input/InputControls.h"

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

namespace Morvane::Template::Testing {

class TouchActivatorTest : public ToolkitFixture {
protected:
    void SetUp() override
    {
        ToolkitFixture::SetUp();
        // The controls are static state, so a value left by an earlier test would otherwise be
        // read here.
        Engine::InputControls::Reset();
        Engine::TemplateError error;
        // The button stands after the area in the template and so lies over it, which lets the
        // second test start a touch on other interface. The area is fully transparent but still
        // takes touches.
        ASSERT_TRUE(Engine::TemplateLibrary::Add("test/Stick", "test/Stick.xml", R"(<RectTransform fill="true">
  <Image id="area" fill="true" color="#00000000" with="TouchActivator" m_ControlPath="stick" movementRange="50"
      joystickRoot="#base" handle="#knob"/>
  <Image id="base" sizeDelta="160, 160">
    <Image id="knob" sizeDelta="60, 60"/>
  </Image>
  <Button id="other" anchoredPosition="300, 600" sizeDelta="200, 120"/>
</RectTransform>)",
            &error))
            << error.Text();
        root = Engine::TemplateLibrary::Instantiate("test/Stick", &canvas->GetNode()).root;
        Engine::UI::Canvas::ForceUpdateCanvases();
        stick = root->Find("area")->GetComponent<TouchActivator>();
    }
    void Press(glm::vec2 at)
    {
        // The pointer is moved there a tick ahead, so the press happens where it already rests.
        Engine::Input::InjectPointer(Engine::PointerPhase::Move, at);
        Tick();
        Engine::Input::InjectPointer(Engine::PointerPhase::Down, at);
        Tick();
    }
    void DragTo(glm::vec2 to)
    {
        Engine::Input::InjectPointer(Engine::PointerPhase::Move, to);
        Tick();
    }
    void Release(glm::vec2 at)
    {
        Engine::Input::InjectPointer(Engine::PointerPhase::Up, at);
        Tick();
    }
    Engine::Ref<Engine::Node> root;
    Engine::Ref<TouchActivator> stick;
};

TEST_F(TouchActivatorTest, TheStickAppearsUnderTheFingerAndFeedsItsControlWithinItsRange)
{
    const auto base = root->Find("base");
    EXPECT_FALSE(base->IsActiveSelf());
    const glm::vec2 at { 400, 500 };
    Press(at);
    ASSERT_TRUE(base->IsActiveSelf());
    EXPECT_NEAR(glm::distance(Engine::UI::EventSystem::ScreenCenter(*base), at), 0, 1);
    DragTo(at + glm::vec2(100, 0)); // twice the range
    DragTo(at + glm::vec2(200, 0));
    // The drag is 200 to the right with a range of 50, so the value is held at length 1 and the
    // knob stops 50 from the base's centre.
    EXPECT_NEAR(Engine::InputControls::Vector2("stick").x, 1, 1e-4);
    EXPECT_NEAR(glm::length(Engine::InputControls::Vector2("stick")), 1, 1e-4);
    EXPECT_NEAR(Engine::UI::EventSystem::ScreenCenter(*root->Find("base/knob")).x, at.x + 50, 1) << "on the rim";
    DragTo(at + glm::vec2(0, -25));
    // The offset counts from where the touch began, not from the last drag: -25 / 50 gives -0.5.
    EXPECT_NEAR(Engine::InputControls::Vector2("stick").y, -0.5f, 1e-3);
    Release(at + glm::vec2(0, -25));
    EXPECT_FALSE(base->IsActiveSelf());
    EXPECT_EQ(Engine::InputControls::Vector2("stick"), glm::vec2(0, 0));
}

TEST_F(TouchActivatorTest, ATouchThatStartsOnOtherInterfaceMovesNothing)
{
    const glm::vec2 on = Engine::UI::EventSystem::ScreenCenter(*root->Find("other"));
    Press(on);
    // The button reaches 100 to each side of its centre, so a drag of 120 ends outside it, over
    // the area. Where the touch started decides, and the stick stays hidden.
    DragTo(on + glm::vec2(-120, 0));
    EXPECT_FALSE(root->Find("base")->IsActiveSelf());
    EXPECT_EQ(Engine::InputControls::Vector2("stick"), glm::vec2(0, 0));
    Release(on);
}

} // namespace Morvane::Template::Testing
