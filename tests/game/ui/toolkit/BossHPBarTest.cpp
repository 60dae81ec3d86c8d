/*
 * Checks how a boss's hit points are split into stacked bars: the count label, the fill of the top
 * bar, the look of the bar beneath and the ghost that trails a loss. Make builds the bar from a
 * text template and subscribes a counter to its two events. The tests then call BossAppear with a
 * maximum and a bar count, follow it with SetHp, and read the widgets directly.
 */
#include "ToolkitFixture.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Label.h"
#include "engine/ui/Slider.h"
#include "game/ui/toolkit/boss/UI_BossHPBarController.h"
#include "game/ui/toolkit/boss/UI_BossHPBarView.h"

#include <gtest/gtest.h>

namespace Morvane::Template::Testing {
namespace {

using Engine::Ref;

// Tells the two events apart: the bar running empty and the boss going away are raised under
// different conditions.
class Counter final : public Engine::Object {
public:
    void Empty() { ++empty; }
    void Gone() { ++gone; }
    int empty = 0, gone = 0;
};

// The attributes with # refer to nodes by id, and Make finds the same nodes by path, so a renamed
// id has to change in both places. The ${looks} mark is filled in by Make.
constexpr const char* BarText = R"(
<RectTransform id="boss" with="UI_BossHPBarController UI_BossHPBarView" view="#boss" hpSlider="#hpSlider"
    damageTweenSlider="#ghostSlider" hpFillImage="#hpFill" damageTweenImage="#ghostFill" backgroundImage="#next"
    lifeText="#lifeText" sizeDelta="600, 40" ${looks}>
  <Image id="next" sprite="ui/bars/white" fill="true"/>
  <Slider id="ghostSlider" interactable="false" value="1" fillRect="#ghostFill" fill="true"><Image id="ghostFill" sprite="ui/bars/white" fill="true"/></Slider>
  <Slider id="hpSlider" interactable="false" value="1" fillRect="#hpFill" fill="true"><Image id="hpFill" sprite="ui/bars/white" fill="true"/></Slider>
  <Label id="lifeText" text="X0"/>
</RectTransform>)";

/// A boss bar built on the overlay canvas, with three looks or none.
class BossHPBarTest : public ToolkitFixture {
protected:
    void Make(bool withLooks)
    {
        std::string text = BarText;
        const std::string looks = withLooks
            ? R"(barColorInfos='[{"BarColor": "#ff0000"}, {"BarColor": "#00ff00"}, {"BarSprite": "ui/bars/gold"}]')"
            : "";
        // The 8 is the length of the ${looks} mark. Without looks it is replaced by nothing, which
        // leaves the attribute out altogether.
        text.replace(text.find("${looks}"), 8, looks);
        const Ref<Engine::Node> root = Build(text, withLooks ? "test/BossBar" : "test/BossBarPlain");
        controller = root->GetComponent<UI_BossHPBarController>();
        view = root->GetComponent<UI_BossHPBarView>();
        hp = Get<Engine::UI::Slider>(root, "hpSlider");
        fill = Get<Engine::UI::Image>(root, "hpSlider/hpFill");
        next = Get<Engine::UI::Image>(root, "next");
        life = Get<Engine::UI::Label>(root, "lifeText");
        view->OnBarEmpty.Subscribe(counter.Get(), &Counter::Empty);
        controller->OnDisappearBoss.Subscribe(counter.Get(), &Counter::Gone);
    }

    Ref<UI_BossHPBarController> controller;
    Ref<UI_BossHPBarView> view;
    Ref<Engine::UI::Slider> hp;
    Ref<Engine::UI::Image> fill, next;
    Ref<Engine::UI::Label> life;
    Engine::Owned<Counter> counter = Engine::New<Counter>();
};

TEST_F(BossHPBarTest, TheTopBarDrainsAndTheCountDropsOnlyWithItsLastPoint)
{
    Make(true);
    struct Case {
        int64_t max;
        int bars;
        int64_t hp;
        std::string text;
        float fill;
    };
    // HP per bar is the maximum divided by the bar count in whole numbers, and the label rounds
    // up. With 1000 in 10 bars, 901 is nine full bars and 1 of 100, so X10 at 0.01, while 900 is
    // exactly X9 and full. With 105 in 10 bars each holds 10, so 105 gives X11, half full. A bar
    // count of 0 acts as 1.
    const std::vector<Case> cases { { 1000, 10, 1000, "X10", 1 }, { 1000, 10, 901, "X10", 0.01f },
        { 1000, 10, 900, "X9", 1 }, { 105, 10, 105, "X11", 0.5f }, { 50, 1, 25, "X1", 0.5f }, { 50, 0, 50, "X1", 1 } };
    for (const Case& c : cases) {
        // The first appearance, with ten bars, is there to be replaced. If a bar count of 0 kept
        // the earlier division, 50 HP would read X10 instead of X1.
        controller->BossAppear(c.max, 10);
        controller->BossAppear(c.max, c.bars);
        controller->SetHp(c.hp);
        EXPECT_EQ(life->Text(), c.text) << c.max << " " << c.hp;
        EXPECT_NEAR(hp->Value(), c.fill, 1e-5f) << c.max << " " << c.hp;
    }

    // A maximum below the bar count leaves no HP per bar: nothing is drawn.
    controller->BossAppear(5, 10);
    // This X1 is left from the last case of the loop. 5 / 10 is 0 in whole numbers, so the label
    // stays as it was.
    EXPECT_EQ(life->Text(), "X1");
}

TEST_F(BossHPBarTest, LooksCycleAndTheBarBelowShowsTheNextOnesLook)
{
    Make(true);
    // Each of the four bars holds 100 HP. A bar n takes look (n - 1) % 3, so bars 4, 3, 2 and 1
    // use looks 0, 2, 1 and 0.
    controller->BossAppear(400, 4);
    const Engine::Color red = *Engine::Color::ParseHtml("#ff0000"), green = *Engine::Color::ParseHtml("#00ff00");
    controller->SetHp(400); // bar 4: look 0, bar 3 (look 2, a sprite) below
    EXPECT_EQ(fill->GetColor(), red);
    EXPECT_TRUE(next->GetNode().IsActiveSelf());
    EXPECT_EQ(next->SpriteKey(), "ui/bars/gold");
    // A look made of a sprite has no colour of its own, so the image turns white and the sprite
    // shows untinted.
    EXPECT_EQ(next->GetColor(), Engine::Color(1, 1, 1, 1));
    controller->SetHp(300); // bar 3: the sprite look
    EXPECT_EQ(fill->SpriteKey(), "ui/bars/gold");
    controller->SetHp(200); // bar 2: look 1 on the default sprite again
    // Going from a sprite look to a colour look has to put the default sprite back, or the green
    // would tint the gold one.
    EXPECT_EQ(fill->SpriteKey(), "ui/bars/white");
    EXPECT_EQ(fill->GetColor(), green);
    EXPECT_EQ(next->GetColor(), red);
    controller->SetHp(100); // the last bar: nothing below
    EXPECT_FALSE(next->GetNode().IsActiveSelf());
    EXPECT_EQ(counter->empty, 0);
}

TEST_F(BossHPBarTest, ZeroEmptiesTheBarAndBelowZeroAlsoTakesTheBossAway)
{
    Make(true);
    controller->BossAppear(1000, 10);
    controller->SetHp(0);
    EXPECT_EQ(life->Text(), "X0");
    EXPECT_FALSE(next->GetNode().IsActiveSelf());
    EXPECT_EQ(counter->empty, 1);
    EXPECT_EQ(counter->gone, 0);
    // A value below zero raises the empty event again, besides the one that takes the boss away,
    // so the first counter reaches 2.
    controller->SetHp(-1);
    EXPECT_EQ(counter->empty, 2);
    EXPECT_EQ(counter->gone, 1);
    controller->SetHp(5000); // above the maximum: full
    EXPECT_EQ(life->Text(), "X10");
}

TEST_F(BossHPBarTest, ABarWithoutLooksStillDrawsItsCount)
{
    Make(false);
    controller->BossAppear(300, 3);
    // 300 HP in 3 bars is 100 each, so 150 is one full bar and half of the second.
    controller->SetHp(150);
    EXPECT_EQ(life->Text(), "X2");
    EXPECT_NEAR(hp->Value(), 0.5f, 1e-5f);

    // The ghost trails the loss over a second and jumps up to a fuller bar at once.
    const auto ghost = view->GetNode().Find("ghostSlider")->GetComponent<Engine::UI::Slider>();
    // After 30 frames the ghost must still be on its way between 1 and 0.5, and 35 more bring it
    // to rest exactly on the new value.
    Ticks(30);
    EXPECT_GT(ghost->Value(), 0.5f);
    EXPECT_LT(ghost->Value(), 1.0f);
    Ticks(35);
    EXPECT_FLOAT_EQ(ghost->Value(), 0.5f);
    // No frame runs between this call and the check, so the rise cannot be a tween.
    controller->SetHp(300);
    EXPECT_FLOAT_EQ(ghost->Value(), 1.0f);
}

} // namespace
} // namespace Morvane::Template::Testing
