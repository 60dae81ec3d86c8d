/*
 * Plays generated tones in silent mode and checks when sources stop, where their position stands
 * and how mixer levels become gains. Time moves only when a test ticks the virtual clock, so
 * durations come out as counted frames and not as real waiting. The pause state, the BGM level and
 * the maximum frame time reach beyond a single source, so the test that changes one of them also
 * puts it back.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSystem.h"
#include "engine/base/BaseFixture.h"

#include <cmath>
#include <gtest/gtest.h>

namespace Engine {
namespace {

// Silent playback runs on the frame loop's unscaled time, here the virtual clock.
class AudioSourceTest : public Testing::BaseFixture {
protected:
    // Runs frames of 1/60 s until the source stops; gives the seconds that took.
    static double SecondsUntilStopped(AudioSource& source, double limit = 5)
    {
        // The limit ends the wait for a source that doesn't stop by itself, and the result is then
        // about the limit. The answer is a whole number of frames, so callers allow for a frame or
        // two.
        double elapsed = 0;
        while (source.IsPlaying() && elapsed < limit) {
            Tick();
            elapsed += 1.0 / 60;
        }
        return elapsed;
    }

    // Initialised with the fixture, so the silent system is open before a test body creates its
    // first source.
    AudioSystem& system = AudioSystem::Open(AudioSystem::Mode::Silent);
};

// A sine of the given length at 44100 samples a second: 0.5 s gives 22050 samples. The amplitude
// of 8000 fits well within 16 bits.
std::shared_ptr<const AudioClip> Tone(double seconds)
{
    std::vector<int16_t> samples(static_cast<size_t>(seconds * 44100));
    for (size_t i = 0; i < samples.size(); ++i)
        samples[i] = static_cast<int16_t>(8000 * std::sin(static_cast<double>(i) * 0.06));
    return std::make_shared<AudioClip>("tone", std::move(samples), 44100);
}

TEST_F(AudioSourceTest, SilentModeEndsClipsOnTimeAtAnyPitch)
{
    EXPECT_TRUE(system.IsSilent());
    // Playing time is clip length divided by pitch: 0.5 s at pitch 2 takes 0.25 s. The tolerance
    // of 1/30 s is two frames.
    const struct {
        float pitch;
        double expected;
    } cases[] = { { 1, 0.5 }, { 2, 0.25 }, { 0.5, 1.0 } };
    for (const auto& c : cases) {
        AudioSource source(system.Mixer().Group("SFX"));
        source.SetClip(Tone(0.5));
        EXPECT_FLOAT_EQ(source.ClipLength(), 0.5f);
        source.SetPitch(c.pitch);
        source.Play();
        EXPECT_TRUE(source.IsPlaying());
        EXPECT_NEAR(SecondsUntilStopped(source), c.expected, 1.0 / 30) << "pitch " << c.pitch;
        EXPECT_FALSE(source.IsPlaying());
    }
}

TEST_F(AudioSourceTest, PositionLoopAndSeek)
{
    EXPECT_TRUE(system.IsSilent());
    AudioSource source;
    source.SetClip(Tone(1.0));
    source.SetLoop(true);
    source.Play();
    Ticks(30);
    EXPECT_NEAR(source.Time(), 0.5, 0.02);
    EXPECT_NEAR(SecondsUntilStopped(source, 3), 3, 0.02); // a loop never stops by itself
    EXPECT_TRUE(source.IsPlaying());

    source.SetTime(0.9f);
    EXPECT_NEAR(source.Time(), 0.9, 0.01);
    // 0.9 + 0.2 = 1.1 s runs past the end of the 1 s clip, which leaves 0.1 s.
    Tick(0.2);
    EXPECT_NEAR(source.Time(), 0.1, 0.02); // wrapped
    source.Stop();
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_FLOAT_EQ(source.Time(), 0);

    // A time set while stopped is where the next play starts; a long skip ends one-shots.
    source.SetLoop(false);
    source.SetTime(0.75f);
    source.Play();
    EXPECT_NEAR(source.Time(), 0.75, 0.01);
    // Raised so that the cap can't shorten the 30 s frame, then set back to 1/3 s for the tests
    // that follow.
    Time::SetMaximumDeltaTime(60);
    Tick(30);
    Time::SetMaximumDeltaTime(1.0f / 3);
    EXPECT_FALSE(source.IsPlaying());
}

TEST_F(AudioSourceTest, SilentPlaybackKeepsTimeOverManyFrames)
{
    // Frame after frame the position moves on by the frame's time at the pitch, losing nothing to rounding.
    AudioSource source;
    source.SetClip(Tone(1.0));
    source.SetLoop(true);
    source.SetPitch(1.5f);
    source.Play();
    // 610 / 60 * 1.5 = 15.25, so 15 whole loops leave 0.25 s. A frame advances 1102.5 samples;
    // dropping the half each time would lose 305 samples, about 0.007 s, which is more than the
    // tolerance allows.
    Ticks(610); // 15.25 clip seconds
    EXPECT_NEAR(source.Time(), 0.25, 0.002);
    EXPECT_TRUE(source.IsPlaying());
}

TEST_F(AudioSourceTest, EveryWayOfStartingAndEndingShowsAtOnce)
{
    AudioSource source;
    source.SetClip(std::make_shared<AudioClip>("empty", std::vector<int16_t>(), 44100));
    source.Play();
    EXPECT_FALSE(source.IsPlaying()); // nothing to play ends at once

    source.SetClip(Tone(0.1));
    EXPECT_FALSE(source.IsPlaying());
    // The second round shows that a source which ended by itself is back at time 0 and can be
    // played again without setting its clip.
    for (int round = 0; round < 2; ++round) { // played, ended by itself and played again
        source.Play();
        EXPECT_TRUE(source.IsPlaying());
        EXPECT_NEAR(SecondsUntilStopped(source), 0.1, 1.0 / 30);
        EXPECT_FLOAT_EQ(source.Time(), 0);
    }
    source.Play();
    source.Pause();
    EXPECT_FALSE(source.IsPlaying());
    source.UnPause();
    EXPECT_TRUE(source.IsPlaying());
    source.SetClip(Tone(0.1)); // a new clip stops it
    EXPECT_FALSE(source.IsPlaying());
    source.Play();
    source.Stop();
    EXPECT_FALSE(source.IsPlaying());
    // A frame after Stop must not bring the source back to life.
    Tick();
    EXPECT_FALSE(source.IsPlaying());
}

TEST_F(AudioSourceTest, PauseAllHoldsEverySourceAndResumesOnlyThose)
{
    EXPECT_TRUE(system.IsSilent());
    AudioSource playing, paused;
    playing.SetClip(Tone(0.5));
    paused.SetClip(Tone(0.5));
    playing.Play();
    paused.Play();
    paused.Pause();
    Tick(0.1);

    // A system-wide pause differs from a source's own: the source still reports that it is playing
    // while its position stands still.
    system.SetPaused(true);
    EXPECT_TRUE(playing.IsPlaying());
    EXPECT_FALSE(paused.IsPlaying());
    Ticks(60);
    const float held = playing.Time();
    EXPECT_NEAR(held, 0.1, 0.02);
    // A source started during the pause is held as well and stays at 0.
    AudioSource started;
    started.SetClip(Tone(0.5));
    started.Play();
    Ticks(60);
    EXPECT_FLOAT_EQ(started.Time(), 0);

    system.SetPaused(false);
    EXPECT_TRUE(playing.IsPlaying());
    EXPECT_FALSE(paused.IsPlaying());
    // 0.1 s was played before the pause, so 0.4 s of the 0.5 s clip remain.
    EXPECT_NEAR(SecondsUntilStopped(playing), 0.4, 1.0 / 30);
}

TEST_F(AudioSourceTest, MixerParametersScaleTheirGroup)
{
    EXPECT_TRUE(system.IsSilent());
    AudioMixer& mixer = system.Mixer();
    ASSERT_NE(mixer.Group("BGM"), nullptr);
    ASSERT_NE(mixer.Group("SFX"), nullptr);
    EXPECT_EQ(mixer.Group("Voice"), nullptr);
    EXPECT_FALSE(mixer.SetFloat("Voice", 0));

    // Gain is 10^(dB / 20): -20 dB gives 0.1 and -6.0206 dB gives 0.5.
    const struct {
        float decibels;
        float gain;
    } cases[] = { { 0, 1 }, { -6.0206f, 0.5f }, { -20, 0.1f }, { -80, 0 }, { -200, 0 } };
    for (const auto& c : cases) {
        EXPECT_TRUE(mixer.SetFloat("BGM", c.decibels));
        EXPECT_NEAR(mixer.Group("BGM")->Gain(), c.gain, 0.001f) << c.decibels;
    }
    // The last value set was -200, so reading -80 shows that levels are clamped there. SFX keeps
    // its own level throughout.
    EXPECT_EQ(mixer.GetFloat("BGM"), -80.0f);
    EXPECT_EQ(mixer.GetFloat("SFX"), 0.0f);
    mixer.SetFloat("BGM", 0);
}

} // namespace
} // namespace Engine
