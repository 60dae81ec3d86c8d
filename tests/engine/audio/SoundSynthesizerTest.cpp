/*
 * Renders recipes to 16-bit samples at 44100 per second and measures the result instead of
 * comparing it with stored audio. Recipe text goes through the parser and then the synthesizer;
 * the tests look at sample count, peak, loudness and the edges, where a jump would be heard as a
 * click. The last test puts the recipes in the content folder through the same checks.
 */
#include "engine/audio/SoundSynthesizer.h"

#include "SourceDir.h"
#include "engine/audio/SoundRecipe.h"
#include "engine/device/FileText.h"

#include <cmath>
#include <filesystem>
#include <gtest/gtest.h>

namespace Engine {
namespace {

std::vector<int16_t> Render(const char* text)
{
    return SoundSynthesizer::Render(SoundRecipe::Parse(text, "test.sound"));
}

// Widens to int before taking the magnitude, because 32768, the magnitude of the lowest sample,
// does not fit int16_t.
int Peak(const std::vector<int16_t>& samples)
{
    int peak = 0;
    for (const int16_t sample : samples)
        peak = std::max(peak, std::abs(static_cast<int>(sample)));
    return peak;
}

// RMS level in dB of the loudest 0.1 s (4410 samples), or of the whole sound if it is shorter. A
// running sum of squares makes this one pass; 0 dB is a constant full-scale signal.
double LoudestWindowDb(const std::vector<int16_t>& samples)
{
    const size_t window = std::min<size_t>(samples.size(), 4410);
    double sum = 0, loudest = 0;
    for (size_t i = 0; i < samples.size(); ++i) {
        const double x = samples[i] / 32767.0;
        sum += x * x;
        // From here on the window is full, so the sample that falls out of it must leave the sum.
        if (i >= window) {
            const double old = samples[i - window] / 32767.0;
            sum -= old * old;
        }
        loudest = std::max(loudest, sum);
    }
    return 20 * std::log10(std::sqrt(loudest / static_cast<double>(window)));
}

constexpr int FullScale = 32767;

TEST(SoundSynthesizer, RecipeRendersToItsLengthAndLoudnessWithoutClipping)
{
    // A note of 0.3 s held plus 0.1 s of release.
    const auto tone = Render("loudness -18\nvoice\n wave saw\n frequency 220\n hold 0.3\n release 0.1\n gain 12\n");
    EXPECT_EQ(tone.size(), 44100u * 4 / 10);
    EXPECT_LE(Peak(tone), SoundSynthesizer::Ceiling * FullScale + 1);
    // The gain of 12 does not move the result: the "loudness" line decides the final level.
    EXPECT_NEAR(LoudestWindowDb(tone), -18, 0.5);

    // Two loud voices in phase would clip; the ceiling holds them at -1 dBFS.
    const auto loud = Render("loudness -3\nvoice\n wave square\n hold 0.2\nvoice\n wave square\n hold 0.2\n gain 12\n");
    EXPECT_LE(Peak(loud), SoundSynthesizer::Ceiling * FullScale + 1);
    // The lower bound shows that the ceiling was reached, so a render that is merely quiet fails.
    EXPECT_GE(Peak(loud), SoundSynthesizer::Ceiling * FullScale - 2);
}

TEST(SoundSynthesizer, EdgesAreSoft)
{
    const auto tone = Render("voice\n wave square\n frequency 440\n attack 0\n hold 0.1\n release 0\n");
    ASSERT_GT(tone.size(), 100u);
    EXPECT_LT(std::abs(tone.front()), 200);
    EXPECT_LT(std::abs(tone.back()), 200);
    // The parser raises attack 0 to 0.002 s, about 88 samples, so sample 10 is still early in the
    // rise.
    EXPECT_LT(std::abs(tone[10]), Peak(tone) / 2); // still rising 0.2 ms in
}

TEST(SoundSynthesizer, DifferentSoundsShareOneLoudness)
{
    const auto noise = Render("voice\n wave noise\n hold 0.3\n lowpass 2000\n");
    const auto bell = Render("voice\n wave sine\n frequency 880\n hold 0.3\n gain -20\n");
    // Neither recipe sets a loudness, so both must land on the same default despite the gain of
    // -20.
    EXPECT_NEAR(LoudestWindowDb(noise), LoudestWindowDb(bell), 0.5);
}

TEST(SoundSynthesizer, LoopIsExactlyItsLengthAndWrapsItsTail)
{
    // The last note rings past the end; in a loop that tail must sound at the start.
    const auto loop
        = Render("tempo 120\nlength 1 bar\nloop\nvoice\n release 0.2\n step 1 beat\n sustain 1\n notes . . . C5\n");
    // One bar is 2 s, or 88200 samples. C5 starts at 1.5 s and is held to the end, so its 0.2 s
    // release lies wholly beyond it.
    ASSERT_EQ(loop.size(), 88200u);
    // The first three beats are rests, so whatever sounds in the first 0.1 s is the wrapped
    // release.
    int startPeak = 0;
    for (size_t i = 0; i < 4410; ++i)
        startPeak = std::max(startPeak, std::abs(static_cast<int>(loop[i])));
    EXPECT_GT(startPeak, 1000);
}

TEST(SoundSynthesizer, EveryShippedRecipeRendersWithinTheCeiling)
{
    const std::filesystem::path folder = MorvaneSourceDir() / "content" / "sounds";
    int count = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (entry.path().extension() != ".sound")
            continue;
        const auto recipe
            = SoundRecipe::Parse(ReadFileText(entry.path()).value_or(""), entry.path().filename().string());
        const auto samples = SoundSynthesizer::Render(recipe);
        EXPECT_NEAR(samples.size() / 44100.0, SoundSynthesizer::Length(recipe), 0.001) << entry.path();
        EXPECT_LE(Peak(samples), SoundSynthesizer::Ceiling * FullScale + 1) << entry.path();
        EXPECT_GT(Peak(samples), FullScale / 20) << entry.path();
        // No click: a one-shot starts and ends near silence; a loop's last sample leads smoothly into its first.
        ASSERT_GT(samples.size(), 2u) << entry.path();
        if (recipe.Loop) {
            int largestStep = 0;
            for (size_t i = 1; i < samples.size(); ++i)
                largestStep = std::max(largestStep, std::abs(samples[i] - samples[i - 1]));
            // The seam may jump no further than the largest step between neighbouring samples
            // inside the sound, a limit that adapts to bright and dull sounds alike.
            EXPECT_LE(std::abs(samples.front() - samples.back()), largestStep) << entry.path();
        } else {
            EXPECT_LT(std::abs(samples.front()), FullScale / 100) << entry.path();
            EXPECT_LT(std::abs(samples.back()), FullScale / 100) << entry.path();
        }
        ++count;
    }
    // A folder without recipes would otherwise pass without checking anything.
    EXPECT_GT(count, 0);
}

} // namespace
} // namespace Engine
