/*
 * Checks the countdown display, the weekly reset and the typing effect against time the tests
 * control. Set-up anchors the channel's clock to a fixed moment, and countdowns advance when a
 * test sends SecondChanged with a moment of its choice; typing advances with ticks instead.
 * MakeDisplay builds each display from a small template and points the shared text at its label,
 * so Shown reads the display made last.
 */
#include "ToolkitFixture.h"
#include "engine/ui/Label.h"
#include "game/core/channels/TimeEventChannel.h"
#include "game/core/localize/LocalizedText.h"
#include "game/ui/toolkit/widget/TextTyping.h"
#include "game/ui/toolkit/widget/UI_TimerDisplay.h"
#include "game/ui/toolkit/widget/UI_WeeklyResetTimer.h"

#include <gtest/gtest.h>

namespace Morvane::Template::Testing {

using Engine::DateTime;

// Counts completions over a whole test, so later checks compare running totals rather than
// starting again at 0.
class Done final : public Engine::Object {
public:
    void Complete() { ++count; }
    int count = 0;
};

class TimerWidgetsTest : public ToolkitFixture {
protected:
    void SetUp() override
    {
        ToolkitFixture::SetUp();
        clock = hub->GetEvent<TimeEventChannel>();
        // Anchored before any display is made, since a timer set on a clock without an anchor
        // stays inactive.
        clock->SetClock(DateTime::FromParts(2027, 3, 10, 12, 0, 0));
    }
    /// A display on a label whose key's text shows its parameters as "a|b|c".
    Engine::Ref<UI_TimerDisplay> MakeDisplay(const std::string& attributes)
    {
        Engine::TemplateError error;
        // The counter gives each display made within a test a template name of its own.
        const std::string name = "test/Timer" + std::to_string(++made);
        // The attributes are pasted into the XML as they are, so callers must pass them quoted and
        // already valid as markup.
        EXPECT_TRUE(Engine::TemplateLibrary::Add(name, name + ".xml",
            "<Label id=\"timerText\" with=\"LocalizedText UI_TimerDisplay\" " + attributes + "/>", &error))
            << error.Text();
        const auto instance = Engine::TemplateLibrary::Instantiate(name, &canvas->GetNode());
        text = instance.root->GetComponent<LocalizedText>();
        // With no entries to look up, a key stands as its own text, which lets a test pass
        // "{0}|{1}|{2}" as the format and read the bare numbers back.
        text->SetDictionary({});
        return instance.root->GetComponent<UI_TimerDisplay>();
    }
    std::string Shown() const { return text->GetText(); }

    Engine::Ref<TimeEventChannel> clock;
    Engine::Ref<LocalizedText> text;
    int made = 0;
};

TEST_F(TimerWidgetsTest, TheDisplayWritesTheNumbersOfItsFormat)
{
    struct Case {
        std::string attributes;
        int64_t seconds;
        std::string shown;
    };
    // The first two cases share 26 h 3 min 4 s. The default format keeps 26 hours whole, while
    // DayHourMinute turns them into 1 day 2 hours and drops the seconds. The last two sit on
    // either side of the split: exactly 48 hours still uses hourMinuteKey, and one minute more
    // switches to dayHourKey, which leaves that minute out.
    const std::vector<Case> cases {
        { R"(localizationKey="{0}|{1}|{2}")", 26 * 3600 + 3 * 60 + 4, "26|3|4" },
        { R"(localizationKey="{0}|{1}|{2}" displayFormat="DayHourMinute")", 26 * 3600 + 3 * 60 + 4, "1|2|3" },
        { R"(displayFormat="DayHourMinute" useThresholdSplit="true" dayHourKey="D{0}H{1}" hourMinuteKey="H{0}M{1}")",
            48 * 3600, "H48M0" },
        { R"(displayFormat="DayHourMinute" useThresholdSplit="true" dayHourKey="D{0}H{1}" hourMinuteKey="H{0}M{1}")",
            48 * 3600 + 60, "D2H0" },
    };
    for (const Case& c : cases) {
        const auto display = MakeDisplay(c.attributes);
        display->SetTimerFromSeconds(c.seconds);
        EXPECT_EQ(Shown(), c.shown) << c.attributes;
    }
}

TEST_F(TimerWidgetsTest, AManualCountdownEndsOnItsExpiredTextAndASetTimerRestoresTheKey)
{
    const auto display = MakeDisplay(R"(localizationKey="{0}|{1}|{2}")");
    const DateTime now = clock->GetNow();
    display->SetTimer(now.AddSeconds(2));
    EXPECT_EQ(Shown(), "0|0|2");
    clock->SecondChanged(now.AddSeconds(1));
    EXPECT_EQ(Shown(), "0|0|1");
    // Reaching the target exactly already counts as expired: the text goes to "--:--" and not to
    // "0|0|0".
    clock->SecondChanged(now.AddSeconds(2));
    EXPECT_EQ(Shown(), "--:--");
    EXPECT_FALSE(display->IsTimerActive());
    EXPECT_EQ(display->GetRemainingTime().count(), 0);
    clock->SecondChanged(now.AddSeconds(3));
    EXPECT_EQ(Shown(), "--:--") << "nothing restarts a manual countdown";

    // The 65 seconds count from the clock's own time. The last SecondChanged carried now + 3, yet
    // the display shows 1 min 5 s and not 1 min 2 s, so sending that event does not move the
    // clock.
    display->SetTimer(now.AddSeconds(65));
    EXPECT_EQ(Shown(), "0|1|5") << "the key is back";
    display->StopTimer();
    EXPECT_EQ(Shown(), "--:--");

    clock->SetInvalid();
    display->SetTimerFromSeconds(30);
    EXPECT_FALSE(display->IsTimerActive()) << "nothing without an anchored clock";
}

TEST_F(TimerWidgetsTest, AnAutoDisplayMovesOnToTheNextResetWithoutExpiring)
{
    clock->SetClock(DateTime::FromParts(2027, 3, 10, 23, 59, 59));
    const auto display = MakeDisplay(R"(localizationKey="{0}|{1}|{2}" timerMode="Auto")");
    Tick(0); // started before its first frame
    EXPECT_EQ(Shown(), "0|0|1");
    // On the stroke of midnight the target becomes the following midnight, so a full 24 hours show
    // where a manual timer would have expired.
    clock->SecondChanged(DateTime::FromParts(2027, 3, 11, 0, 0, 0));
    EXPECT_EQ(Shown(), "24|0|0");
    EXPECT_TRUE(display->IsTimerActive());

    const auto fixed = MakeDisplay(R"(timerMode="Auto" autoTimerType="FixedTime" fixedHour="9" fixedMinute="30")");
    // The target lies strictly after the given moment: 9:29 gives 9:30 the same day, but 9:30
    // itself gives the next day's.
    EXPECT_EQ(fixed->ComputeAutoTarget(DateTime::FromParts(2027, 3, 10, 9, 29, 0)),
        DateTime::FromParts(2027, 3, 10, 9, 30, 0));
    EXPECT_EQ(fixed->ComputeAutoTarget(DateTime::FromParts(2027, 3, 10, 9, 30, 0)),
        DateTime::FromParts(2027, 3, 11, 9, 30, 0));
    const auto hourly = MakeDisplay(R"(timerMode="Auto" autoTimerType="NextHour")");
    // The last argument is an offset of 540 minutes, so 9:29 local is 0:29 UTC and the next full
    // hour is 1:00 UTC.
    EXPECT_EQ(hourly->ComputeAutoTarget(DateTime::FromParts(2027, 3, 10, 9, 29, 0, 0, 540)),
        DateTime::FromParts(2027, 3, 10, 1, 0, 0))
        << "worked out in UTC";
}

TEST_F(TimerWidgetsTest, TheWeeklyResetIsTheNextMondayMidnightInUtc)
{
    EXPECT_EQ(UI_WeeklyResetTimer::NextWeeklyReset(DateTime::FromParts(2027, 3, 10, 12, 0, 0)), // a Wednesday
        DateTime::FromParts(2027, 3, 15));
    EXPECT_EQ(UI_WeeklyResetTimer::NextWeeklyReset(DateTime::FromParts(2027, 3, 15)), DateTime::FromParts(2027, 3, 22))
        << "on a Monday, the next week's";
    // One second before Monday begins, the reset is still the one about to come, not the one a
    // week later.
    EXPECT_EQ(UI_WeeklyResetTimer::NextWeeklyReset(DateTime::FromParts(2027, 3, 14, 23, 59, 59)),
        DateTime::FromParts(2027, 3, 15));
    EXPECT_EQ(UI_WeeklyResetTimer::NextWeeklyReset(DateTime::FromParts(1, 1, 1)), DateTime::FromParts(1, 1, 8))
        << "year 1 holds";
}

TEST_F(TimerWidgetsTest, TypingShowsOneCharacterPerDelayAndCompletesAfterTheLast)
{
    const auto node = canvas->GetNode().CreateChild("dialogue");
    const auto label = node->AddComponent<Engine::UI::Label>();
    const auto typing = node->AddComponent<TextTyping>();
    const auto done = Engine::New<Done>();
    typing->StartTyping(label, "Hey!", Callback<void()>(done.Get(), &Done::Complete), 0.1f);
    EXPECT_TRUE(typing->IsTyping());
    // Four characters at 0.1 s each need about 0.4 s; six ticks leave some slack for the
    // completion.
    Ticks(6, 0.1);
    EXPECT_EQ(done->count, 1);
    EXPECT_FALSE(typing->IsTyping());

    typing->StartTyping(label, "Longer line", Callback<void()>(done.Get(), &Done::Complete), 0.1f);
    Ticks(3, 0.1);
    typing->ForceFinishTyping();
    // Eleven characters would need about 1.1 s, so these two further seconds also rule out a
    // completion that was merely delayed by the forced end.
    Ticks(20, 0.1);
    EXPECT_EQ(done->count, 1) << "forcing the end does not complete";

    node->SetActive(false);
    typing->StartTyping(label, "Hidden", Callback<void()>(done.Get(), &Done::Complete), 0.1f);
    // Checked without a tick in between: the callback has to run inside StartTyping itself.
    EXPECT_EQ(done->count, 2) << "an inactive typer writes everything at once";
}

} // namespace Morvane::Template::Testing
