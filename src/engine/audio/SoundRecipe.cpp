/*
 * Turns the text of a sound recipe into a SoundRecipe, reading it line by line and throwing a
 * SoundRecipeError with file and line at the first fault. Settings for the whole clip come before
 * the first voice; the statements after a "voice" line gather in a draft. The draft becomes a
 * finished voice when the next "voice" line or the end of the text is reached, and only then are
 * its note tokens expanded into timed notes. Words and tokens are views into the caller's text,
 * which must therefore outlive the parse. Ranges are checked here, so that the synthesizer can
 * divide by attack, release, cutoff and the like.
 */
#include "engine/audio/SoundRecipe.h"

#include <charconv>
#include <cmath>
#include <fmt/format.h>

namespace Engine {
namespace {

constexpr double LongestClip = 300; // seconds
constexpr size_t MostNotes = 20000;
constexpr double HighestFrequency = 20000;
// Fixed at four, so a recipe has no other time signature.
constexpr double BeatsABar = 4;

// Splits at blanks and drops empty pieces. The carriage return counts as a blank, so files with
// Windows line ends read the same. The views point into `line`.
std::vector<std::string_view> Words(std::string_view line)
{
    std::vector<std::string_view> words;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r'))
            ++i;
        const size_t start = i;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r')
            ++i;
        if (i > start)
            words.push_back(line.substr(start, i - start));
    }
    return words;
}

// A word of a "notes" line with the line it stood on, because it is checked only when the voice
// ends and the parser has moved on.
struct NoteToken {
    std::string_view Text;
    int Line;
};

// A voice still being read. Hold and Step stay empty until given, since their defaults depend on
// values known only at the end: the hold on the final attack and decay, the step on the tempo.
struct VoiceDraft {
    SoundRecipe::Voice Voice;
    double Start = 0;
    std::optional<double> Hold;
    std::optional<double> Step;
    int Repeat = 1;
    std::vector<NoteToken> Tokens;
};

// Good for one Run, which moves the recipe out. `_line` is the line named in errors, so code that
// reports an earlier line sets it back just before failing.
class Parser {
public:
    Parser(std::string_view fileName)
        : _file(fileName)
    {
    }

    SoundRecipe Run(std::string_view text)
    {
        size_t start = 0;
        // `<=` lets empty text and the piece after a final line break count as a line too. At the
        // end of the text `end` is its size, so `start` lands one past it and the loop stops.
        while (start <= text.size()) {
            ++_line;
            size_t end = text.find('\n', start);
            if (end == std::string_view::npos)
                end = text.size();
            std::string_view line = text.substr(start, end - start);
            if (const size_t hash = line.find('#'); hash != std::string_view::npos)
                line = line.substr(0, hash);
            const auto words = Words(line);
            if (!words.empty())
                Statement(words);
            start = end + 1;
        }
        // No "voice" line follows the last voice, so it is finished here; without this it would be
        // lost.
        FinishVoice();
        if (_recipe.Voices.empty())
            Fail("a recipe needs at least one \"voice\"");
        // A member is not moved out on return by itself, so the move is spelled out to spare
        // copying the notes.
        return std::move(_recipe);
    }

private:
    [[noreturn]] void Fail(const std::string& reason) const
    {
        throw SoundRecipeError(std::string(_file), _line, reason);
    }

    // Reads a decimal or a fraction; the whole word must be used up, so "3x" fails. A fraction
    // splits at its first slash and both sides are read by the same method: "1/4" gives 0.25, and
    // "1/" fails because its right side is empty.
    double Number(std::string_view word) const
    {
        double value = 0;
        const size_t slash = word.find('/');
        if (slash != std::string_view::npos)
            return Number(word.substr(0, slash)) / NonZero(Number(word.substr(slash + 1)));
        const auto* end = word.data() + word.size();
        const auto [ptr, error] = std::from_chars(word.data(), end, value);
        if (error != std::errc() || ptr != end || !std::isfinite(value))
            Fail(fmt::format("\"{}\" is not a number", word));
        return value;
    }

    double NonZero(double value) const
    {
        if (value == 0)
            Fail("division by zero");
        return value;
    }

    // "0.25", "1/4 beat", "2 bars", "0.1 s": a duration in seconds.
    double Duration(const std::vector<std::string_view>& words, size_t at) const
    {
        // `words[0]` is the statement's keyword and serves for the messages; `at` is where the
        // number stands, with an optional unit after it.
        if (at >= words.size())
            Fail(fmt::format("\"{}\" needs a duration", words[0]));
        const double value = Number(words[at]);
        if (value < 0)
            Fail(fmt::format("\"{}\" cannot be negative", words[0]));
        if (at + 1 >= words.size() || words[at + 1] == "s")
            return value;
        const std::string_view unit = words[at + 1];
        const bool beats = unit == "beat" || unit == "beats";
        const bool bars = unit == "bar" || unit == "bars";
        if (!beats && !bars)
            Fail(fmt::format("unknown unit \"{}\" (use s, beats or bars)", unit));
        if (_recipe.Tempo <= 0)
            Fail("beats and bars need a \"tempo\" first");
        // At tempo 120, "1/4 beat" is 0.25 * 60 / 120 = 0.125 s and "2 bars" is 2 * 4 * 60 / 120 =
        // 4 s.
        return value * (bars ? BeatsABar : 1) * 60.0 / _recipe.Tempo;
    }

    // Tries a note name first, then a plain number in Hz. The two cannot be confused, as no number
    // starts with a capital A to G. Zero is refused, which keeps the division in "glide" sound.
    double Frequency(std::string_view word) const
    {
        if (auto note = NoteFrequency(word))
            return *note;
        const double value = Number(word);
        if (!(value > 0) || value > HighestFrequency)
            Fail(fmt::format("frequency {} is outside 0 to {} Hz", word, HighestFrequency));
        return value;
    }

    // "A4" is 440 Hz; "C#5", "Eb3"; octaves -1 to 9.
    static std::optional<double> NoteFrequency(std::string_view word)
    {
        static constexpr int Steps[] = { 9, 11, 0, 2, 4, 5, 7 }; // A B C D E F G above C
        if (word.empty() || word[0] < 'A' || word[0] > 'G')
            return std::nullopt;
        // Octaves start at C, so A and B are the highest steps of their octave, not the lowest.
        int semitone = Steps[word[0] - 'A'];
        size_t i = 1;
        if (i < word.size() && (word[i] == '#' || word[i] == 'b')) {
            semitone += word[i] == '#' ? 1 : -1;
            ++i;
        }
        int octave = 0;
        const auto [ptr, error] = std::from_chars(word.data() + i, word.data() + word.size(), octave);
        // An octave is required and must end the word. A null result is no error yet: Frequency
        // goes on to try a number, while FinishVoice reports the token.
        if (i == word.size() || error != std::errc() || ptr != word.data() + word.size() || octave < -1 || octave > 9)
            return std::nullopt;
        // MIDI numbering, where A4 is 69. "Eb3" has step 4 - 1 = 3, so (3 + 1) * 12 + 3 = 51, and
        // 440 * 2^(-18/12) is about 155.6 Hz.
        const int midi = (octave + 1) * 12 + semitone;
        return 440.0 * std::pow(2.0, (midi - 69) / 12.0);
    }

    // `count` includes the keyword itself, hence the `count - 1` in the message.
    void Expect(const std::vector<std::string_view>& words, size_t count) const
    {
        if (words.size() != count)
            Fail(fmt::format("\"{}\" takes {} value{}", words[0], count - 1, count == 2 ? "" : "s"));
    }

    // The reference points into the current draft and holds only until FinishVoice resets it.
    SoundRecipe::Voice& Voice(std::string_view keyword)
    {
        if (!_voice)
            Fail(fmt::format("\"{}\" belongs inside a voice", keyword));
        return _voice->Voice;
    }

    // Both bounds are allowed values.
    double Level(std::string_view word, double low, double high) const
    {
        const double value = Number(word);
        if (value < low || value > high)
            Fail(fmt::format("{} is outside {} to {}", word, low, high));
        return value;
    }

    void Statement(const std::vector<std::string_view>& w)
    {
        const std::string_view key = w[0];
        if (key == "voice") {
            // The previous draft must be stored before emplace destroys it. It also has to be
            // counted already for the default name: after one finished voice, an unnamed one
            // becomes "voice2".
            FinishVoice();
            _voice.emplace();
            _voice->Voice.Name = w.size() > 1 ? std::string(w[1]) : fmt::format("voice{}", _recipe.Voices.size() + 1);
            _voice->Voice.Line = _line;
        } else if (key == "length" || key == "loop" || key == "loudness" || key == "tempo") {
            // Once a voice has begun there is a draft until the end of the text, so this holds for
            // the rest of the recipe. Durations in beats are converted as they are read, so a
            // tempo changed midway would leave voices out of step.
            if (_voice)
                Fail(fmt::format("\"{}\" belongs before the first voice", key));
            if (key == "length") {
                const double length = Duration(w, 1);
                if (!(length > 0) || length > LongestClip)
                    Fail(fmt::format("length must be above 0 and at most {} s", LongestClip));
                _recipe.Length = length;
            } else if (key == "loop") {
                Expect(w, 1);
                _recipe.Loop = true;
            } else if (key == "loudness") {
                Expect(w, 2);
                _recipe.LoudnessDb = Level(w[1], -60, -3);
            } else {
                Expect(w, 2);
                _recipe.Tempo = Level(w[1], 20, 400);
            }
        } else {
            VoiceStatement(w);
        }
    }

    void VoiceStatement(const std::vector<std::string_view>& w)
    {
        const std::string_view key = w[0];
        auto& voice = Voice(key);
        if (key == "wave") {
            Expect(w, 2);
            const std::string_view name = w[1];
            if (name == "sine")
                voice.Wave = SoundRecipe::Wave::Sine;
            else if (name == "square")
                voice.Wave = SoundRecipe::Wave::Square;
            else if (name == "saw")
                voice.Wave = SoundRecipe::Wave::Saw;
            else if (name == "triangle")
                voice.Wave = SoundRecipe::Wave::Triangle;
            else if (name == "noise")
                voice.Wave = SoundRecipe::Wave::Noise;
            else
                Fail(fmt::format("unknown wave \"{}\" (sine, square, saw, triangle or noise)", name));
        } else if (key == "duty") {
            Expect(w, 2);
            voice.Duty = Level(w[1], 0.05, 0.95);
        } else if (key == "frequency") {
            Expect(w, 2);
            voice.Frequency = Frequency(w[1]);
        } else if (key == "glide") {
            if (w.size() < 3)
                Fail("\"glide\" takes a target frequency and a duration");
            // Kept as a ratio to the frequency set so far (440 Hz by default), so "frequency" goes
            // before "glide". With 440 and a target of 880 the ratio is 2, and in a sequence each
            // note rises an octave from its own pitch.
            voice.GlideRatio = Frequency(w[1]) / voice.Frequency;
            voice.GlideTime = Duration(w, 2);
        } else if (key == "vibrato") {
            Expect(w, 3);
            voice.VibratoRate = Level(w[1], 0, 50);
            voice.VibratoDepth = Level(w[2], 0, 0.5);
        } else if (key == "attack" || key == "decay" || key == "release") {
            const double value = Duration(w, 1);
            (key == "attack" ? voice.Attack : key == "decay" ? voice.Decay : voice.Release) = value;
        } else if (key == "sustain") {
            Expect(w, 2);
            voice.Sustain = Level(w[1], 0, 1);
        } else if (key == "hold") {
            _voice->Hold = Duration(w, 1);
        } else if (key == "lowpass" || key == "highpass") {
            Expect(w, 2);
            voice.Filter = key == "lowpass" ? SoundRecipe::Filter::Lowpass : SoundRecipe::Filter::Highpass;
            voice.Cutoff = Level(w[1], 20, HighestFrequency);
        } else if (key == "sweep") {
            if (w.size() < 3)
                Fail("\"sweep\" takes a target cutoff and a duration");
            // The ratio below is taken from the cutoff that the filter line sets, so that line has
            // to come first. "lowpass 8000" and then "sweep 2000 0.3" gives 0.25.
            if (voice.Filter == SoundRecipe::Filter::None)
                Fail("\"sweep\" needs a lowpass or highpass first");
            voice.CutoffRatio = Level(w[1], 20, HighestFrequency) / voice.Cutoff;
            voice.SweepTime = Duration(w, 2);
        } else if (key == "resonance") {
            Expect(w, 2);
            voice.Resonance = Level(w[1], 0.3, 10);
        } else if (key == "gain") {
            Expect(w, 2);
            voice.GainDb = Level(w[1], -60, 12);
        } else if (key == "start") {
            _voice->Start = Duration(w, 1);
        } else if (key == "step") {
            _voice->Step = Duration(w, 1);
            if (!(*_voice->Step > 0))
                Fail("step must be above 0");
        } else if (key == "repeat") {
            Expect(w, 2);
            // The range is checked before the cast, which drops any fraction: "5/2" repeats twice.
            _voice->Repeat = static_cast<int>(Level(w[1], 1, 1000));
        } else if (key == "notes") {
            // Only collected here, so several "notes" lines join into one sequence, and "step",
            // "repeat" or "frequency" may still follow them.
            for (size_t i = 1; i < w.size(); ++i)
                _voice->Tokens.push_back({ w[i], _line });
        } else {
            Fail(fmt::format("unknown word \"{}\"", key));
        }
    }

    // Completes the draft and moves it into the recipe; does nothing when no voice is open.
    void FinishVoice()
    {
        if (!_voice)
            return;
        auto& draft = *_voice;
        auto& voice = draft.Voice;
        // Attacks under 2 ms click.
        voice.Attack = std::max(voice.Attack, 0.002);
        // EnvelopeAt divides by the release, so it must stay above zero.
        voice.Release = std::max(voice.Release, 0.005);
        if (draft.Tokens.empty()) {
            // Without notes the voice sounds once. The default hold covers attack and decay, 0.005
            // + 0.1 = 0.105 s if neither is given.
            voice.Notes.push_back({ draft.Start, draft.Hold.value_or(voice.Attack + voice.Decay), voice.Frequency });
        } else {
            // A quarter of a beat: 60 / tempo / 4. Tempo 120 gives 0.125 s, the same as without a
            // tempo.
            const double step = draft.Step.value_or(_recipe.Tempo > 0 ? 15.0 / _recipe.Tempo : 0.125);
            double time = draft.Start;
            for (int round = 0; round < draft.Repeat; ++round) {
                // An index, since push_back may move the notes. It starts empty in each round, so
                // a leading "-" does not lengthen the last note of the round before.
                std::optional<size_t> last;
                for (const auto& token : draft.Tokens) {
                    // Bar lines are for the reader and take no time.
                    if (token.Text == "|")
                        continue;
                    // With a step of 0.125, "C4 - . E4" gives C4 at 0 lasting 0.25 and E4 at 0.375
                    // lasting 0.125. After a rest there is no note to lengthen, so a "-" just lets
                    // time pass.
                    if (token.Text == "-") {
                        if (last)
                            voice.Notes[*last].Length += step;
                    } else if (token.Text == ".") {
                        last.reset();
                    } else {
                        // "x" plays the voice's own frequency, as a drum pattern would.
                        double frequency = voice.Frequency;
                        if (token.Text != "x") {
                            const auto note = NoteFrequency(token.Text);
                            if (!note) {
                                _line = token.Line;
                                Fail(fmt::format("\"{}\" is no note (C4, F#3, Bb5, x, . or -)", token.Text));
                            }
                            frequency = *note;
                        }
                        voice.Notes.push_back({ time, step, frequency });
                        last = voice.Notes.size() - 1;
                        // Checked while expanding, so that a long pattern with a high repeat stops
                        // early instead of filling memory.
                        if (voice.Notes.size() > MostNotes)
                            Fail(fmt::format("more than {} notes", MostNotes));
                    }
                    time += step;
                }
            }
        }
        // The release counts as well, because the note still sounds then. The error names the
        // voice's own line, as the excess comes from several statements together.
        for (const auto& note : voice.Notes)
            if (note.Start + note.Length + voice.Release > LongestClip) {
                _line = voice.Line;
                Fail(fmt::format("voice \"{}\" runs past {} s", voice.Name, LongestClip));
            }
        _recipe.Voices.push_back(std::move(voice));
        _voice.reset();
    }

    std::string_view _file;
    int _line = 0;
    SoundRecipe _recipe;
    std::optional<VoiceDraft> _voice;
};

} // namespace

// The base class is initialised before the members, so the message is built while `file` still
// holds its text, and only then is it moved.
SoundRecipeError::SoundRecipeError(std::string file, int line, const std::string& reason)
    : std::runtime_error(fmt::format("{}:{}: {}", file, line, reason))
    , _file(std::move(file))
    , _line(line)
{
}

SoundRecipe SoundRecipe::Parse(std::string_view text, std::string_view fileName)
{
    return Parser(fileName).Run(text);
}

} // namespace Engine
