#pragma once

#include "drive/DriveScript.h"
#include "engine/base/Ref.h"

#include <chrono>
#include <filesystem>
#include <functional>
#include <glm/vec2.hpp>
#include <iosfwd>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {
class Node;
class Window;
class Renderer;
class Scene;
class SpriteAtlas;
class DataFolder;
} // namespace Engine

namespace Morvane::Tools {

using Engine::Ref;

/// A whole number, not negative, written as nothing else; nothing when the text is no such number.
std::optional<long> ParseCount(std::string_view text);

/// The step's word at `index` as a number of seconds (finite, not negative); `fallback` when the step has no such
/// word, nothing when the word is no such number.
std::optional<double> StepSeconds(const DriveStep& step, size_t index, double fallback);

/// How the driver runs the game: the drive's command-line options. A plain value.
struct DriveOptions {
    std::filesystem::path dataDir;
    std::filesystem::path serverFile;
    std::filesystem::path content;
    std::optional<uint64_t> seed;
    std::string language = "en";
    bool realTime = false;
    /// The moment, in Unix milliseconds, at which the clock of the drive's own server starts; with none, the start of
    /// the hour the run began in on the virtual clock, the machine's time on the real one.
    std::optional<int64_t> clockStartMs;
    /// How many times as fast as real time the virtual clock may go while a match over the drive's own relay plays,
    /// whose ticks keep to that clock: such a match takes that fraction of its time, or more on a busy machine.
    double matchClockRate = 1;
    int width = 540, height = 960;
    /// After every step, names each label on show whose text does not fit (see `FindTextMisfits`) once per screen,
    /// label and text, without failing: a survey of a journey's screens.
    bool watchFits = false;
};

/// Runs the game off screen from a drive script, one step a line, on a virtual clock that holds while an HTTP
/// answer is awaited, drawing only when a step asks. A step that fails, or an error logged that no `allow-error`
/// announced, ends the run at that line. Steps are a table: the game adds its own (`state`, `autoplay`) through
/// `AddStep` when it opens. One per process; main thread only.
class Driver final {
public:
    /// Does one step; an empty text is success, anything else says why it failed.
    using StepHandler = std::function<std::string(Driver& driver, const DriveStep& step)>;

    /// Opens the window off screen, the data folder and the content; throws std::runtime_error when one cannot be.
    explicit Driver(DriveOptions options);
    ~Driver();
    Driver(const Driver&) = delete;
    Driver& operator=(const Driver&) = delete;

    /// Adds or replaces a step taking between `minWords` and `maxWords` words (-1: any number).
    void AddStep(std::string name, int minWords, int maxWords, std::string usage, StepHandler handler);

    /// Runs the steps in order and returns the exit status: 0 when all passed, 1 after the first failure, which
    /// goes to `errors` as "file:line: step: why".
    int Run(const std::vector<DriveStep>& steps, std::ostream& out, std::ostream& errors);
    /// Closes the game as a player's quit does: what saves on quitting (the upload of the last changes) holds the
    /// close for as many frames as it needs, up to the few seconds the game gives it; then every scene goes. The
    /// drive's end, where the game would otherwise go as a killed one does. An error logged meanwhile that no
    /// `allow-error` announced fails the close as it fails a step: its text, empty when the close went well. A run
    /// after it finds the game gone.
    std::string Close();

    /// One frame: 1/60 s of game time, after the answers to HTTP requests already sent and the worker threads' jobs
    /// are in (it waits for them in real time; a request that outlasts the wait leaves the frame without game time).
    /// While a relay client awaits an answer, frames pass without game time, for as long as an HTTP answer is awaited;
    /// then at the pace `RealTimePace` gives.
    /// After an end signal it closes the game as its window does and throws instead.
    void Frame();
    /// Whether no relay client awaits an answer, or one has awaited it too long to hold game time for.
    bool RelayAnswered();
    /// Frames until `seconds` of game time passed.
    void RunFor(double seconds);
    /// Frames until `done` holds, for at most `seconds` of game time; whether it came to hold.
    bool RunUntil(const std::function<bool()>& done, double seconds);

    /// A node by id (its name, the first active one in hierarchy order over every scene) or by path ("id/child",
    /// or "/root/child" from a scene root). A false handle when there is none.
    Ref<Engine::Node> FindTarget(std::string_view target) const;

    /// Points in window pixels where a bare touch reaches something no widget covers, such as the cells of the battle
    /// board: `monkey` taps them and drags between them. The game sets it when it opens; none by default.
    using TouchPoints = std::function<std::vector<glm::vec2>()>;
    void SetTouchPoints(TouchPoints points) { _touchPoints = std::move(points); }

    /// What shows that the game goes on: a text that changes while it does (in a battle, the match's own time and
    /// wave, or that the match is over), empty where there is nothing to watch (outside a battle, or in one paused on
    /// purpose). `monkey` fails when it stays the same over the inputs after which a screen counts as stuck, however
    /// much the screen changes meanwhile. The game sets it when it opens; none by default.
    using Progress = std::function<std::string()>;
    void SetProgress(Progress progress) { _progress = std::move(progress); }

    /// What the player looks at inside the scene, for the monkey's closing line: a popup's or a page's name, empty when
    /// nothing but the scene shows. The game sets it when it opens; none by default.
    using Screen = std::function<std::string()>;
    void SetScreen(Screen screen) { _screen = std::move(screen); }

    /// The notices on show (a level reached, a reward, a battle's banners), each with its template's name, for the
    /// monkey's closing line, which counts each notice as it comes up. The game sets it when it opens; none by
    /// default.
    struct Notice {
        Ref<Engine::Node> node;
        std::string name;
    };
    using Notices = std::function<std::vector<Notice>()>;
    void SetNotices(Notices notices) { _notices = std::move(notices); }

    /// On the virtual clock, runs before each frame once the frame's time is set, so that what must keep to the
    /// drive's time rather than the machine's (the game's own server) follows it. The game sets it when it opens.
    using ClockFollower = std::function<void()>;
    void SetClockFollower(ClockFollower follower) { _clockFollower = std::move(follower); }

    /// On the virtual clock, how many times as fast as the machine's a frame's game time may go now: while the game
    /// waits for what comes in the machine's real time (the relay's answer to a connection or a room joined), so that
    /// the game's time-outs measure what they would on a phone, and while an online match plays, at the pace the
    /// options give it; 0 otherwise. The game sets it when it opens; never by default.
    using RealTimePace = std::function<double()>;
    void SetRealTimePace(RealTimePace pace) { _realTimePace = std::move(pace); }

    /// Every label on show whose text does not fit now, one "SCREEN: PATH \"TEXT\" WHY" each (`FindTextMisfits`);
    /// the screen is the scene, and the popup or page over it when there is one.
    std::vector<std::string> TextMisfits();

    /// Draws the current frame and writes it to a PNG file.
    void Shot(const std::filesystem::path& file);

    const DriveOptions& Options() const { return _options; }
    Engine::Window& GetWindow() { return *_window; }
    /// Where steps print (`dump`, `state`) while a run lasts.
    std::ostream& Out() { return *_out; }

private:
    struct StepEntry {
        int minWords = 0;
        int maxWords = 0;
        std::string usage;
        StepHandler handler;
    };
    void Open();
    void AddEngineSteps();
    std::string CheckLoggedErrors();
    /// `count` random inputs; fails once the screen was stuck for `stuckAfter` of them in a row.
    std::string Monkey(long count, long stuckAfter);
    /// Fails once the nodes that take taps, or the game's progress, stayed the same over `stuckAfter` monkey inputs
    /// in a row.
    std::string CheckStuck(long stuckAfter);

    DriveOptions _options;
    std::unique_ptr<Engine::DataFolder> _dataFolder;
    std::unique_ptr<Engine::Window> _window;
    std::unique_ptr<Engine::Renderer> _renderer;
    std::unique_ptr<Engine::SpriteAtlas> _atlas;
    std::map<std::string, StepEntry, std::less<>> _steps;
    std::vector<std::string> _allowedErrors;
    std::vector<std::string> _loggedErrors;
    int _sink = 0;
    int _galleriesOpened = 0;
    std::ostream* _out = nullptr;
    TouchPoints _touchPoints;
    /// What took taps after the last monkey input, and for how many inputs in a row it stayed so: a stuck screen
    /// spans monkey steps.
    std::vector<Ref<Engine::Node>> _monkeyTappable;
    long _monkeyUnchanged = 0;
    Progress _progress;
    Screen _screen;
    Notices _notices;
    ClockFollower _clockFollower;
    RealTimePace _realTimePace;
    /// The oldest answer that relay clients await (its number; 0 for none), and since when, in the machine's time.
    uint64_t _relayAwaited = 0;
    std::chrono::steady_clock::time_point _relayAwaitedSince;
    /// The game's clock has taken the machine's time of that wait, which it held for.
    bool _relayHoldCounted = false;
    /// The game's progress after the last monkey input, and for how many inputs in a row it stayed so.
    std::string _monkeyProgress;
    long _monkeyStalled = 0;
    /// The scene of the last monkey input and its name, so that a scene entered is counted once across monkey steps.
    Ref<Engine::Scene> _monkeyScene;
    std::string _monkeySceneName;
    /// The screen inside the scene after the last monkey input, likewise.
    std::string _monkeyScreen;
    /// The notices on show after the last monkey input, likewise.
    std::vector<Ref<Engine::Node>> _monkeyNotices;
    /// Ids of nodes the monkey takes only once in so many times they come up (`seldom`).
    std::map<std::string, long, std::less<>> _monkeySeldom;
    /// What the fit watch named already: once each.
    std::vector<std::string> _misfitsNamed;
};

} // namespace Morvane::Tools
