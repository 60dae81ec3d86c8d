/*
 * Renders a recipe by adding its notes, one after another, into a buffer of doubles that grows
 * when a note runs past the clip's end. Render then folds that tail into the start of a loop or
 * cuts it off, scales the mix to the wanted loudness under the peak ceiling, and rounds to 16
 * bits. One noise state runs through all notes in order, so a recipe gives the same samples each
 * time, but reordering its voices can change the noise.
 */
#include "engine/audio/SoundSynthesizer.h"

#include "engine/base/Rounding.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Engine {
namespace {

constexpr double TwoPi = 2 * std::numbers::pi;
constexpr double LoudnessWindow = 0.1; // seconds: short-term loudness
constexpr double EndFade = 0.003; // seconds: a one-shot never stops on a non-zero sample
constexpr int FilterUpdate = 16; // samples between cutoff recalculations while sweeping

// Band-limited step correction, so square and saw do not alias into harshness.
double PolyBlep(double t, double dt)
{
    // `t` is the phase from 0 to 1 and `dt` its advance per sample. Only the samples within one
    // step of the wrap are changed. A saw at phase 0 would be -1; the correction of -1 is
    // subtracted and gives 0, the middle of the jump.
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1;
    }
    if (t > 1 - dt) {
        t = (t - 1) / dt;
        return t * t + t + t + 1;
    }
    return 0;
}

// A second-order filter; B and A are coefficients, X and Y the last two inputs and outputs. Set
// leaves that history alone, so a sweep can change the cutoff mid-note without a break in the
// sound.
struct Biquad {
    double B0 = 1, B1 = 0, B2 = 0, A1 = 0, A2 = 0;
    double X1 = 0, X2 = 0, Y1 = 0, Y2 = 0;

    void Set(SoundRecipe::Filter kind, double cutoff, double q, double rate)
    {
        // Kept below half the sample rate, where the formulas stop working. At 44100 Hz the limit
        // is 19845, so a cutoff of 20000 is lowered to it.
        cutoff = std::clamp(cutoff, 20.0, rate * 0.45);
        const double w0 = TwoPi * cutoff / rate;
        const double cosine = std::cos(w0);
        const double alpha = std::sin(w0) / (2 * q);
        // Divided out of all the coefficients, which is why Run has no A0.
        const double a0 = 1 + alpha;
        if (kind == SoundRecipe::Filter::Lowpass) {
            B0 = (1 - cosine) / 2 / a0;
            B1 = (1 - cosine) / a0;
        } else {
            B0 = (1 + cosine) / 2 / a0;
            B1 = -(1 + cosine) / a0;
        }
        B2 = B0;
        A1 = -2 * cosine / a0;
        A2 = (1 - alpha) / a0;
    }

    double Run(double x)
    {
        const double y = B0 * x + B1 * X1 + B2 * X2 - A1 * Y1 - A2 * Y2;
        // The older value moves first, or both would end up the same.
        X2 = X1;
        X1 = x;
        Y2 = Y1;
        Y1 = y;
        return y;
    }
};

// Soft curve for attack and release: starts and ends with zero slope.
double Smooth(double t)
{
    return 0.5 - 0.5 * std::cos(std::numbers::pi * std::clamp(t, 0.0, 1.0));
}

// The level at `t` seconds into a note held for `held` seconds: attack up to 1, decay to the
// sustain, then release. Needs a release above zero.
double EnvelopeAt(const SoundRecipe::Voice& v, double t, double held)
{
    const auto level = [&](double time) {
        if (time < v.Attack)
            return Smooth(time / v.Attack);
        // Also covers a zero decay, which would otherwise be divided by below.
        if (v.Decay <= 0 || time >= v.Attack + v.Decay)
            return v.Sustain;
        const double into = (time - v.Attack) / v.Decay;
        // Falls fast, then flattens out: halfway to a sustain of 0.2 the level is 0.2 + 0.8 * 0.25
        // = 0.4.
        return v.Sustain + (1 - v.Sustain) * (1 - into) * (1 - into);
    };
    if (t < held)
        return level(t);
    // Fades from the level reached when the note ended, so one released halfway through its attack
    // starts at 0.5 and does not jump.
    return level(held) * (1 - Smooth((t - held) / v.Release));
}

void RenderNote(
    const SoundRecipe::Voice& v, const SoundRecipe::Note& note, int rate, uint32_t& noise, std::vector<double>& out)
{
    const double gain = std::pow(10.0, v.GainDb / 20);
    const auto first = static_cast<size_t>(std::max<int64_t>(0, RoundHalfAwayToInt<int64_t>(note.Start * rate)));
    const double duration = note.Length + v.Release;
    const auto count = static_cast<size_t>(CeilToInt<int64_t>(duration * rate));
    // Later notes may overlap earlier ones, so the buffer only grows and samples are added, not
    // assigned.
    if (first + count > out.size())
        out.resize(first + count, 0.0);
    Biquad filter;
    const bool filtered = v.Filter != SoundRecipe::Filter::None;
    if (filtered)
        filter.Set(v.Filter, v.Cutoff, v.Resonance, rate);
    // Summed up sample by sample rather than computed from the time, so that a changing frequency
    // bends the wave without jumps.
    double phase = 0;
    for (size_t i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) / rate;
        double frequency = note.Frequency;
        if (v.GlideTime > 0)
            frequency *= std::pow(v.GlideRatio, std::min(t / v.GlideTime, 1.0));
        else if (v.GlideRatio != 1)
            frequency *= v.GlideRatio;
        if (v.VibratoDepth > 0)
            frequency *= 1 + v.VibratoDepth * std::sin(TwoPi * v.VibratoRate * t);
        // At most half a cycle per sample, the highest frequency that samples can carry.
        const double dt = std::min(frequency / rate, 0.5);
        double sample = 0;
        switch (v.Wave) {
        case SoundRecipe::Wave::Sine:
            sample = std::sin(TwoPi * phase);
            break;
        case SoundRecipe::Wave::Triangle:
            sample = 1 - 4 * std::abs(phase - 0.5);
            break;
        case SoundRecipe::Wave::Saw:
            sample = 2 * phase - 1 - PolyBlep(phase, dt);
            break;
        case SoundRecipe::Wave::Square:
            // The wave jumps up at phase 0 and down at the duty point. The second correction
            // shifts the phase so that the duty point falls on 0.
            sample = (phase < v.Duty ? 1.0 : -1.0) + PolyBlep(phase, dt)
                - PolyBlep(std::fmod(phase + 1 - v.Duty, 1.0), dt);
            break;
        case SoundRecipe::Wave::Noise:
            // A xorshift generator, which would stay at zero for good if its state were ever zero;
            // Render starts it with another value.
            noise ^= noise << 13;
            noise ^= noise >> 17;
            noise ^= noise << 5;
            sample = static_cast<double>(noise) / 2147483648.0 - 1;
            break;
        }
        phase += dt;
        phase -= std::floor(phase);
        if (filtered) {
            if (v.SweepTime > 0 && i % FilterUpdate == 0)
                filter.Set(
                    v.Filter, v.Cutoff * std::pow(v.CutoffRatio, std::min(t / v.SweepTime, 1.0)), v.Resonance, rate);
            sample = filter.Run(sample);
        }
        out[first + i] += sample * gain * EnvelopeAt(v, t, note.Length);
    }
}

// The loudest RMS over any window of LoudnessWindow seconds (the whole clip when shorter).
double ShortTermLoudness(const std::vector<double>& samples, int rate)
{
    // 4410 samples at 44100 Hz. At least 1, so that an empty clip does not divide by zero.
    const size_t window = std::max<size_t>(1, std::min(samples.size(), static_cast<size_t>(LoudnessWindow * rate)));
    double sum = 0, loudest = 0;
    for (size_t i = 0; i < samples.size(); ++i) {
        sum += samples[i] * samples[i];
        // The sum slides along: the newest square is added and the one leaving the window taken
        // off, so the cost does not grow with the window.
        if (i >= window)
            sum -= samples[i - window] * samples[i - window];
        if (i + 1 >= window)
            loudest = std::max(loudest, sum);
    }
    return std::sqrt(std::max(loudest, 0.0) / static_cast<double>(window));
}

} // namespace

// A length given in the recipe wins, even if notes run past it; without one, the clip ends when
// the last release does.
double SoundSynthesizer::Length(const SoundRecipe& recipe)
{
    if (recipe.Length)
        return *recipe.Length;
    double end = 0;
    for (const auto& voice : recipe.Voices)
        for (const auto& note : voice.Notes)
            end = std::max(end, note.Start + note.Length + voice.Release);
    return end;
}

std::vector<int16_t> SoundSynthesizer::Render(const SoundRecipe& recipe)
{
    const int rate = recipe.SampleRate;
    const auto length = static_cast<size_t>(RoundHalfAwayToInt<int64_t>(Length(recipe) * rate));
    std::vector<double> mix(length, 0.0);
    uint32_t noise = 0x9e3779b9u;
    for (const auto& voice : recipe.Voices)
        for (const auto& note : voice.Notes)
            RenderNote(voice, note, rate, noise, mix);

    // Whatever sounds past the end: wrapped round into the start of a loop, cut from a one-shot.
    if (recipe.Loop && length > 0)
        for (size_t i = length; i < mix.size(); ++i)
            mix[i % length] += mix[i];
    mix.resize(length);
    if (!recipe.Loop) {
        const auto fade = std::min(length, static_cast<size_t>(EndFade * rate));
        // Counts back from the end: the last sample is multiplied by 0 and earlier ones by more.
        // This comes before the measuring, so the loudness is that of the final shape.
        for (size_t i = 0; i < fade; ++i)
            mix[length - 1 - i] *= static_cast<double>(i) / static_cast<double>(fade);
    }

    double peak = 0;
    for (const double sample : mix)
        peak = std::max(peak, std::abs(sample));
    const double loudness = ShortTermLoudness(mix, rate);
    // Silence gets a gain of 0 instead of a division by zero. For -18 dB the target is about
    // 0.126, so a measured 0.25 gives a gain near 0.504.
    double gain = loudness > 0 ? std::pow(10.0, recipe.LoudnessDb / 20) / loudness : 0;
    // The ceiling wins over the loudness: with that gain a peak of 2 would reach 1.007, so the
    // gain drops to 0.4455 and the clip stays quieter than asked.
    if (peak * gain > Ceiling)
        gain = Ceiling / peak;

    std::vector<int16_t> samples(length);
    for (size_t i = 0; i < length; ++i)
        samples[i] = static_cast<int16_t>(std::clamp(RoundHalfAwayToInt(mix[i] * gain * 32767), -32767, 32767));
    return samples;
}

} // namespace Engine
