/*
 * Feeds recipe text to SoundRecipe::Parse and checks what comes out: voices and notes with times
 * in seconds, or a SoundRecipeError whose text names the file and line. The name passed as the
 * second argument matters only for those messages. Nothing is rendered here.
 */
#include "engine/audio/SoundRecipe.h"

#include <gtest/gtest.h>

namespace Engine {
namespace {

TEST(SoundRecipe, ReadsSequencesInBeats)
{
    // At tempo 120 a beat is 0.5 s, so the lead's half-beat step is 0.25 s: C4 fills steps 0 and
    // 1, step 2 rests, A4 starts at 0.75 s, and the bar line takes no time.
    const auto recipe = SoundRecipe::Parse(R"(# comment
tempo 120
length 2 bars
loop

voice lead   # trailing comment
  wave square
  step 1/2 beat
  notes C4 - . A4 | x
voice kick
  frequency 150
  glide 75 0.1
  start 1 beat
  repeat 2
  notes x .
)",
        "test.sound");
    EXPECT_TRUE(recipe.Loop);
    EXPECT_DOUBLE_EQ(*recipe.Length, 4.0); // two bars of four beats at 120
    ASSERT_EQ(recipe.Voices.size(), 2u);
    const auto& lead = recipe.Voices[0];
    EXPECT_EQ(lead.Name, "lead");
    EXPECT_EQ(lead.Wave, SoundRecipe::Wave::Square);
    ASSERT_EQ(lead.Notes.size(), 3u);
    EXPECT_NEAR(lead.Notes[0].Frequency, 261.63, 0.01);
    EXPECT_DOUBLE_EQ(lead.Notes[0].Length, 0.5); // held one step longer by "-"
    EXPECT_DOUBLE_EQ(lead.Notes[1].Start, 0.75);
    EXPECT_DOUBLE_EQ(lead.Notes[1].Frequency, 440);
    EXPECT_DOUBLE_EQ(lead.Notes[2].Frequency, 440); // "x" is the voice's frequency
    const auto& kick = recipe.Voices[1];
    ASSERT_EQ(kick.Notes.size(), 2u);
    EXPECT_DOUBLE_EQ(kick.Notes[0].Start, 0.5);
    // The kick starts at 0.5 s, and its pattern is two steps of 0.125 s, so the repeat begins 0.25
    // s later.
    EXPECT_DOUBLE_EQ(kick.Notes[1].Start, 0.5 + 2 * 0.125);
    // The glide is kept as a ratio to the voice's own frequency: 75 / 150.
    EXPECT_DOUBLE_EQ(kick.GlideRatio, 0.5);
}

TEST(SoundRecipe, OneShotVoiceHoldsForAttackAndDecay)
{
    const auto recipe = SoundRecipe::Parse("voice\n attack 0\n decay 0.2\n", "a.sound");
    ASSERT_EQ(recipe.Voices[0].Notes.size(), 1u);
    EXPECT_DOUBLE_EQ(recipe.Voices[0].Attack, 0.002); // too short an attack clicks
    // Without a "notes" line the voice gets one note, as long as the raised attack plus the decay:
    // 0.002 + 0.2.
    EXPECT_DOUBLE_EQ(recipe.Voices[0].Notes[0].Length, 0.202);
}

TEST(SoundRecipe, FaultsNameFileAndLine)
{
    struct Case {
        const char* text;
        const char* message;
    };
    const Case cases[] = {
        { "voice\n  wave sin\n", "bad.sound:2: unknown wave \"sin\" (sine, square, saw, triangle or noise)" },
        { "voice\n\n  notes C4 H4\n", "bad.sound:3: \"H4\" is no note (C4, F#3, Bb5, x, . or -)" },
        { "wave sine\n", "bad.sound:1: \"wave\" belongs inside a voice" },
        { "voice\nlength 2\n", "bad.sound:2: \"length\" belongs before the first voice" },
        { "length 2 beats\nvoice\n", "bad.sound:1: beats and bars need a \"tempo\" first" },
        { "voice\n attack fast\n", "bad.sound:2: \"fast\" is not a number" },
        { "voice\n frequency 0\n", "bad.sound:2: frequency 0 is outside 0 to 20000 Hz" },
        { "voice\n sustain 2\n", "bad.sound:2: 2 is outside 0 to 1" },
        { "voice\n step 1/0\n", "bad.sound:2: division by zero" },
        { "voice\n wobble 3\n", "bad.sound:2: unknown word \"wobble\"" },
        { "voice\n sweep 200 0.1\n", "bad.sound:2: \"sweep\" needs a lowpass or highpass first" },
        { "# only a comment\n", "bad.sound:2: a recipe needs at least one \"voice\"" },
        { "voice\n step 1\n repeat 400\n notes x\n", "bad.sound:1: voice \"voice1\" runs past 300 s" },
    };
    for (const auto& c : cases) {
        try {
            SoundRecipe::Parse(c.text, "bad.sound");
            // Without this, text that parses by mistake would pass unnoticed, since the check of
            // the message sits in the catch.
            ADD_FAILURE() << "parsed: " << c.text;
        } catch (const SoundRecipeError& error) {
            EXPECT_STREQ(error.what(), c.message);
        }
    }
}

} // namespace
} // namespace Engine
