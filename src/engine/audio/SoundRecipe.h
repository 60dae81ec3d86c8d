#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

/// A recipe that cannot be read: `what()` is "file:line: reason", the one message to show.
class SoundRecipeError : public std::runtime_error {
public:
    SoundRecipeError(std::string file, int line, const std::string& reason);
    const std::string& File() const { return _file; }
    int Line() const { return _line; }

private:
    std::string _file;
    int _line;
};

/// A sound described as voices of oscillators or noise, each shaped by an envelope and a filter and played as
/// one note or as a sequence of notes (content/sounds/README.md gives the format). Times are in seconds once
/// parsed. Plain data: safe to copy and to use from any thread.
struct SoundRecipe {
    enum class Wave { Sine, Square, Saw, Triangle, Noise };
    enum class Filter { None, Lowpass, Highpass };

    struct Note {
        double Start = 0; // seconds from the clip's start
        double Length = 0; // held this long, then released
        double Frequency = 440;
    };

    struct Voice {
        std::string Name;
        int Line = 0;
        Wave Wave = Wave::Sine;
        double Duty = 0.5;
        double Frequency = 440;
        double GlideRatio = 1; // each note's frequency is multiplied by this over `GlideTime`
        double GlideTime = 0;
        double VibratoRate = 0;
        double VibratoDepth = 0; // fraction of the frequency
        double Attack = 0.005;
        double Decay = 0.1;
        double Sustain = 0;
        double Release = 0.08;
        Filter Filter = Filter::None;
        double Cutoff = 20000;
        double CutoffRatio = 1; // the cutoff is multiplied by this over `SweepTime`
        double SweepTime = 0;
        double Resonance = 0.707;
        double GainDb = 0;
        std::vector<Note> Notes;
    };

    int SampleRate = 44100;
    std::optional<double> Length; // the clip's length; by default until the last note has faded
    bool Loop = false; // a seamless loop: what sounds past the end wraps round to the start
    double LoudnessDb = -18; // loudness the clip is brought to (short-term RMS, dBFS)
    double Tempo = 0; // beats a minute, when times are given in beats or bars
    std::vector<Voice> Voices;

    /// Reads a recipe; throws SoundRecipeError naming `fileName` and the line at the first fault.
    static SoundRecipe Parse(std::string_view text, std::string_view fileName);
};

} // namespace Engine
