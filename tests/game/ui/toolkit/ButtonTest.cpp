/*
 * Checks three kinds of button: one that shrinks when pressed, one that repeats while held, and a
 * component that listens to the engine button on its node. Pointer events are sent by direct calls
 * and time advances in ticks, so scales and repeat times can be compared with exact numbers.
 */
#include "engine/base/Time.h"
#include "engine/scene/Node.h"
#include "engine/scene/SceneFixture.h"
#include "engine/scene/SceneManager.h"
#include "game/ui/toolkit/button/CustomButton.h"
#include "game/ui/toolkit/button/LongPressButton.h"
#include "game/ui/toolkit/button/UI_Button.h"

#include <cmath>
#include <gtest/gtest.h>

namespace Morvane::Template::Testing {

class Clicks final : public Engine::Object {
public:
    void Count() { ++count; }
    // Times are kept relative to start, which the test sets just before the press, so they can be
    // compared with the expected list directly.
    void Stamp() { times.push_back(Engine::Time::ScaledTime() - start); }
    int count = 0;
    double start = 0;
    std::vector<double> times;
};

class CountingButton final : public UI_Button {
public:
    void OnClick() override { ++clicks; }
    int clicks = 0;
};

class ButtonTest : public Engine::Testing::SceneFixture {
protected:
    Engine::Owned<Clicks> clicks = Engine::New<Clicks>();
};

TEST_F(ButtonTest, ACustomButtonShrinksOnEveryPressButClicksOnlyWhenUsable)
{
    const auto node = Engine::SceneManager::ActiveScene().CreateRoot("button");
    const auto button = node->AddComponent<CustomButton>();
    button->SetEnableClickSound(false);
    button->OnClick.Subscribe(clicks.Get(), &Clicks::Count);

    button->OnPointerDown({});
    Ticks(30);
    EXPECT_NEAR(node->LocalScale().x, CustomButton::PressedScale, 1e-4);
    button->Click();
    EXPECT_EQ(clicks->count, 1);

    button->SetInteractable(false);
    button->OnPointerUp({});
    Ticks(2);
    // The release is only two frames old here, so its tween is still running. The new press must
    // begin from the resting scale of 1; the limit of 1.001 leaves room for rounding only.
    button->OnPointerDown({}); // the release jumps to its end first
    EXPECT_LT(node->LocalScale().x, 1.001f);
    Ticks(30);
    EXPECT_NEAR(node->LocalScale().x, CustomButton::PressedScale, 1e-4) << "an unusable button shrinks too";
    button->Click();
    EXPECT_EQ(clicks->count, 1) << "but raises nothing";

    // After this the node is pressed and has no tween running, so the release that follows has to
    // bring it back to 1 by itself.
    node->SetActive(false); // disabling ends the press tween at its end
    node->SetActive(true);
    button->OnPointerUp({});
    Ticks(30);
    EXPECT_NEAR(node->LocalScale().x, 1, 1e-4);
}

TEST_F(ButtonTest, LongPressRepeatsFromThePressFasterAndFasterUntilReleased)
{
    struct Case {
        float initial, min, rate;
        bool accelerate;
        std::vector<double> expected;
    };
    // The first repeat comes with the press. When accelerating, the rate is taken off before each
    // wait: 0.5 becomes 0.45, then 0.40, so the repeats fall at 0, 0.45 and 0.85, until the wait
    // stays at the minimum of 0.05.
    const std::vector<Case> cases {
        { 0.5f, 0.05f, 0.05f, true, { 0, 0.45, 0.85, 1.20, 1.50, 1.75, 1.95, 2.10, 2.20, 2.25, 2.30, 2.35 } },
        { 0.5f, 0.05f, 0.05f, false, { 0, 0.5, 1.0, 1.5, 2.0 } },
        { 0.2f, 0.5f, 0.05f, true, { 0, 0.5, 1.0, 1.5, 2.0 } }, // the floor above the start: every wait is the floor
    };
    for (const Case& c : cases) {
        const auto node = Engine::SceneManager::ActiveScene().CreateRoot("hold");
        const auto hold = node->AddComponent<LongPressButton>();
        hold->SetTiming(c.initial, c.accelerate, c.min, c.rate);
        hold->OnLongPress.Subscribe(clicks.Get(), &Clicks::Stamp);
        clicks->times.clear();
        clicks->start = Engine::Time::ScaledTime();
        hold->OnPointerDown({});
        // A second loop would add its own stamps and make the count differ from the expected one.
        hold->OnPointerDown({}); // a second down starts no second loop
        // The extra 0.02 s is shorter than the smallest wait of 0.05, so the last expected repeat
        // fits in and no further one does. Steps of 0.001 s keep the lateness small: eleven waits,
        // each up to one step late, add up to 0.011, within the tolerance of 0.012.
        while (Engine::Time::ScaledTime() - clicks->start < c.expected.back() + 0.02)
            Tick(0.001);
        hold->OnPointerExit({});
        const size_t count = clicks->times.size();
        Ticks(60);
        EXPECT_EQ(clicks->times.size(), count) << "leaving the button stops the repeats";
        ASSERT_EQ(count, c.expected.size());
        for (size_t i = 0; i < count; ++i)
            EXPECT_NEAR(clicks->times[i], c.expected[i], 0.012) << "repeat " << i;
        // Each case gets a fresh node, while the recorder is shared and cleared at the start of
        // the next one.
        node->DestroyImmediate();
    }
}

TEST_F(ButtonTest, AButtonComponentHearsItsButtonOnlyWhileEnabled)
{
    const auto node = Engine::SceneManager::ActiveScene().CreateRoot("load");
    const auto engineButton = node->AddComponent<Engine::UI::Button>();
    const auto job = node->AddComponent<CountingButton>();
    engineButton->Click();
    job->SetEnabled(false);
    engineButton->Click();
    job->SetEnabled(true);
    engineButton->Click();
    // The clicks before and after the disabled spell count, the one during it does not. A total of
    // 2 also shows that enabling again does not leave the component subscribed twice.
    EXPECT_EQ(job->clicks, 2);
}

} // namespace Morvane::Template::Testing
