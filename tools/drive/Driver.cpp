#include "drive/Driver.h"

#include "drive/GameEntry.h"
#include "drive/Memory.h"
#include "drive/TextFits.h"
#include "engine/assets/ShippedContent.h"
#include "engine/audio/AudioSystem.h"
#include "engine/base/FrameLoop.h"
#include "engine/base/FrameRun.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/base/Time.h"
#include "engine/base/Worker.h"
#include "engine/device/Application.h"
#include "engine/device/DataFolder.h"
#include "engine/device/HttpClient.h"
#include "engine/device/NetworkStatus.h"
#include "engine/device/Preferences.h"
#include "engine/input/Input.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/render/Window.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Template.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/KitGallery.h"
#include "engine/ui/Label.h"
#include "engine/ui/TextInput.h"
#include "relay/RelayClient.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <limits>
#include <map>
#include <mutex>
#include <ostream>
#include <stdexcept>
#include <thread>
#include <utility>

namespace fs = std::filesystem;
using Engine::Node;

namespace Morvane::Tools {
namespace {

constexpr double FrameSeconds = 1.0 / 60;
/// How long a frame waits for the server's answers before it goes on without them, game time held.
constexpr std::chrono::milliseconds AnswerWait { 5000 };
/// The game's own time for the work that holds its quit.
constexpr double QuitGraceSeconds = 5;
/// How long `wait` and `gone` wait when the script names no time, in game seconds.
constexpr double DefaultWaitSeconds = 10;
/// Pointer moves of one `drag`.
constexpr int DragSteps = 8;
/// Monkey inputs in a row after which a screen whose tappable nodes stayed the same is stuck: 50 s of game time, more
/// than a scene load or a match's countdown takes, and far more random taps than a screen needs to show a change.
constexpr long MonkeyStuckInputs = 1500;
/// How many of the stuck screen's tappable nodes its failure names.
constexpr size_t MonkeyNamedNodes = 8;

std::mutex g_loggedMutex;

std::optional<double> ParseSeconds(std::string_view text)
{
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value) || value < 0)
        return std::nullopt;
    return value;
}

/// "X,Y" in window pixels, from the lower left.
std::optional<glm::vec2> ParsePoint(std::string_view text)
{
    const auto comma = text.find(',');
    if (comma == std::string_view::npos)
        return std::nullopt;
    const auto x = ParseSeconds(text.substr(0, comma)), y = ParseSeconds(text.substr(comma + 1));
    if (!x || !y)
        return std::nullopt;
    return glm::vec2(float(*x), float(*y));
}

std::string JoinWords(const std::vector<std::string>& words, size_t from)
{
    std::string text;
    for (size_t i = from; i < words.size(); ++i)
        text += (i > from ? " " : "") + words[i];
    return text;
}

Ref<Node> FindById(const Node& node, std::string_view id, bool activeOnly)
{
    for (const Ref<Node>& child : node.Children()) {
        if (child->Name() == id && (!activeOnly || child->IsActiveInHierarchy()))
            return child;
        if (Ref<Node> found = FindById(*child, id, activeOnly))
            return found;
    }
    return {};
}

void Dump(std::ostream& out, const Node& node, int depth, const std::vector<Ref<Node>>& tappable)
{
    if (!node.IsActiveInHierarchy())
        return;
    out << std::string(size_t(depth) * 2, ' ') << node.Name();
    if (std::any_of(tappable.begin(), tappable.end(), [&](const Ref<Node>& t) { return t.Get() == &node; }))
        out << " [tap]";
    if (const Ref<Engine::UI::Label> label = node.GetComponent<Engine::UI::Label>())
        out << " \"" << label->ShownText() << "\"";
    out << "\n";
    for (const Ref<Node>& child : node.Children())
        Dump(out, *child, depth + 1, tappable);
}

/// The text a node shows: a text input's value, its own label's, else the first label's below it.
std::optional<std::string> TextOf(const Node& node)
{
    if (const Ref<Engine::UI::TextInput> input = node.GetComponent<Engine::UI::TextInput>())
        return input->Text();
    Ref<Engine::UI::Label> label = node.GetComponent<Engine::UI::Label>();
    if (!label)
        label = node.GetComponentInChildren<Engine::UI::Label>();
    if (!label)
        return std::nullopt;
    return label->ShownText();
}

/// The name of the scene loaded last, where the player is: the lobby or a battle over the base scene.
/// The scene loaded last, other than the one kept across scenes; none while the game changes them all.
Ref<Engine::Scene> LatestScene()
{
    const Engine::Scene& kept = Engine::SceneManager::KeepAcrossScenes();
    Ref<Engine::Scene> latest;
    for (const Ref<Engine::Scene>& scene : Engine::SceneManager::Scenes())
        if (scene.Get() != &kept)
            latest = scene;
    return latest;
}

std::string SceneName(const Ref<Engine::Scene>& scene)
{
    return scene ? scene->Name() : "none";
}

} // namespace

Driver::Driver(DriveOptions options)
    : _options(std::move(options))
{
    _sink = Engine::Log::AddSink([this](Engine::Log::Level level, std::string_view tag, std::string_view message) {
        if (level < Engine::Log::Level::Warning)
            return;
        // The log's own console output stops once a sink is installed: warnings and errors still show.
        std::fprintf(stderr, "[%s] %.*s: %.*s\n", std::string(Engine::Log::LevelName(level)).c_str(), int(tag.size()),
            tag.data(), int(message.size()), message.data());
        if (level == Engine::Log::Level::Error) {
            const std::lock_guard lock(g_loggedMutex);
            _loggedErrors.emplace_back(message);
        }
    });
    try {
        Open();
    } catch (...) {
        // The sink points at this driver, which will not be.
        Engine::Log::RemoveSink(_sink);
        throw;
    }
}

void Driver::Open()
{
    Engine::Time::UseVirtualClock(!_options.realTime);
    Engine::Time::Reset();
    if (_options.seed) {
        Engine::Random::Shared().Seed(*_options.seed);
        // The view's draws repeat as well, from a seed apart from the rules' one.
        Engine::Random::View().Seed(~*_options.seed);
        Engine::ParticleSystem::SeedStream(*_options.seed);
    }
    if (_options.content.empty())
        _options.content = Engine::FindShippedContent("templates").value_or("content");
    if (!_options.serverFile.empty() && !fs::is_regular_file(_options.serverFile))
        throw std::runtime_error("no server file " + _options.serverFile.generic_string());
    _dataFolder = std::make_unique<Engine::DataFolder>(
        _options.dataDir.empty() ? Engine::DataFolder::DefaultPath("morvane") : _options.dataDir);

    _window = std::make_unique<Engine::Window>(Engine::WindowOptions::Offscreen(_options.width, _options.height));
    // The window's library takes SIGTERM for a close that nobody here reads: a drive killed by its runner's time
    // limit ran on. From now on an end signal closes the game as its window does and fails the step it stops.
    Engine::Application::ListenForEndSignals();
    _renderer = std::make_unique<Engine::Renderer>(*_window);
    _atlas = std::make_unique<Engine::SpriteAtlas>(_options.content / "sprites", _window->Scale());
    Engine::AudioSystem::Open(Engine::AudioSystem::Mode::Silent);
    Engine::TemplateLibrary::SetRoot(_options.content / "templates");
    Engine::UI::Label::SetDefaultLanguage(_options.language);
    Engine::UI::EventSystem::Install();
    AddEngineSteps();
}

Driver::~Driver()
{
    Engine::SceneManager::UnloadAll();
    Engine::FrameLoop::Shutdown();
    Engine::UI::EventSystem::Reset();
    Engine::Input::Reset();
    Engine::NetworkStatus::Simulate(std::nullopt);
    Engine::Application::Reset();
    Engine::TemplateLibrary::Clear();
    _atlas.reset();
    _renderer.reset();
    _window.reset();
    _dataFolder.reset();
    Engine::Log::RemoveSink(_sink);
}

void Driver::AddStep(std::string name, int minWords, int maxWords, std::string usage, StepHandler handler)
{
    _steps[std::move(name)] = StepEntry { minWords, maxWords, std::move(usage), std::move(handler) };
}

void Driver::Frame()
{
    if (Engine::Application::AnswerEndSignals())
        throw std::runtime_error("ended by a signal, after the game closed as its window does");
    if (_options.realTime) {
        std::this_thread::sleep_for(std::chrono::duration<double>(FrameSeconds));
    } else {
        if (const double pace = _realTimePace ? _realTimePace() : 0; pace > 0)
            std::this_thread::sleep_for(std::chrono::duration<double>(FrameSeconds / pace));
        // Game time holds while an answer is awaited, and work handed to the worker threads finishes first: a frame
        // then sees the same answers and results on every run, however fast the machine or the server is, and a
        // seeded script plays the same match each time.
        Engine::WorkerThreads::WaitIdle();
        if (Engine::HttpClient::Shared().AwaitAnswers(AnswerWait) && RelayAnswered())
            Engine::Time::AdvanceVirtual(FrameSeconds);
        if (_clockFollower)
            _clockFollower();
    }
    Engine::FrameLoop::Step();
}

bool Driver::RelayAnswered()
{
    const uint64_t awaited = Relay::RelayClient::OldestAwaitedAnswer();
    if (awaited == 0) {
        _relayAwaited = 0;
        return true;
    }
    // Like a backend's answers, the relay's come at the same moment of game time however fast it is: a matching's
    // joins, rooms and retries then take the same turns on every run. A relay that does not answer in the machine's
    // time of one backend answer is let run into the game's own time-outs. Each answer is held for on its own: one
    // asked for in the frame that the one before came in has the whole hold, and its time-out counts from it.
    const auto now = std::chrono::steady_clock::now();
    if (awaited != _relayAwaited) {
        _relayAwaited = awaited;
        _relayAwaitedSince = now;
        _relayHoldCounted = false;
    }
    if (now - _relayAwaitedSince > AnswerWait) {
        // Those time-outs count on the game's clock, which held meanwhile, while a phone's count the machine's time
        // from the request: the clock takes the held time at once, so that a relay that never answers times out
        // when it would on a phone, not the hold's seconds later.
        if (!std::exchange(_relayHoldCounted, true))
            Engine::Time::AdvanceVirtual(std::chrono::duration<double>(now - _relayAwaitedSince).count());
        return true;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return false;
}

void Driver::RunFor(double seconds)
{
    const double end = Engine::Time::UnscaledTime() + seconds;
    while (Engine::Time::UnscaledTime() + FrameSeconds / 2 < end)
        Frame();
}

bool Driver::RunUntil(const std::function<bool()>& done, double seconds)
{
    return Engine::RunFramesUntil(done, seconds, [this] { Frame(); });
}

Ref<Node> Driver::FindTarget(std::string_view target) const
{
    if (target.starts_with('/'))
        return Engine::SceneManager::FindNode(target.substr(1));
    const auto slash = target.find('/');
    const std::string_view id = target.substr(0, slash);
    Ref<Node> found;
    for (const bool activeOnly : { true, false }) {
        for (const Ref<Engine::Scene>& scene : Engine::SceneManager::Scenes()) {
            for (const Ref<Node>& root : scene->Roots()) {
                if (root->Name() == id && (!activeOnly || root->IsActiveInHierarchy()))
                    found = root;
                else
                    found = FindById(*root, id, activeOnly);
                if (found)
                    break;
            }
            if (found)
                break;
        }
        if (found)
            break;
    }
    if (!found || slash == std::string_view::npos)
        return found;
    return found->Find(target.substr(slash + 1));
}

std::vector<std::string> Driver::TextMisfits()
{
    std::vector<Node*> roots;
    for (const Ref<Engine::Scene>& scene : Engine::SceneManager::Scenes())
        for (const Ref<Node>& root : scene->Roots())
            roots.push_back(root.Get());
    const std::vector<TextMisfit> misfits = FindTextMisfits(roots, glm::vec2(_options.width, _options.height));
    std::vector<std::string> named;
    if (misfits.empty())
        return named;
    std::string screen = SceneName(LatestScene());
    if (const std::string inside = _screen ? _screen() : std::string(); !inside.empty())
        screen += " " + inside;
    for (const TextMisfit& misfit : misfits)
        named.push_back(screen + ": " + misfit.path + " \"" + misfit.text + "\" " + misfit.why);
    return named;
}

void Driver::Shot(const fs::path& file)
{
    _window->Refresh();
    _renderer->Render();
    if (file.has_parent_path())
        fs::create_directories(file.parent_path());
    _window->SaveScreenshot(file);
    _window->Present();
}

std::string Driver::CheckLoggedErrors()
{
    const std::lock_guard lock(g_loggedMutex);
    for (const std::string& message : _loggedErrors) {
        const bool allowed = std::any_of(_allowedErrors.begin(), _allowedErrors.end(),
            [&](const std::string& text) { return message.find(text) != std::string::npos; });
        if (!allowed) {
            std::string failure = "an error was logged: " + message;
            _loggedErrors.clear();
            return failure;
        }
    }
    _loggedErrors.clear();
    return {};
}

int Driver::Run(const std::vector<DriveStep>& steps, std::ostream& out, std::ostream& errors)
{
    _out = &out;
    // Every line is judged before the first runs, so a misspelt step late in a long script fails at once.
    for (const DriveStep& step : steps) {
        const auto entry = _steps.find(step.name);
        std::string failure;
        if (entry == _steps.end())
            failure = "unknown step";
        else if (int(step.words.size()) < entry->second.minWords
            || (entry->second.maxWords >= 0 && int(step.words.size()) > entry->second.maxWords))
            failure = "usage: " + entry->second.usage;
        if (!failure.empty()) {
            errors << step.Where() << ": " << step.name << ": " << failure << "\n";
            return 1;
        }
    }
    for (const DriveStep& step : steps) {
        std::string failure;
        try {
            failure = _steps.find(step.name)->second.handler(*this, step);
        } catch (const std::exception& exception) {
            failure = exception.what();
        }
        if (failure.empty())
            failure = CheckLoggedErrors();
        if (failure.empty() && _options.watchFits && _steps.find(step.name)->first != "fits")
            for (std::string& misfit : TextMisfits())
                if (std::find(_misfitsNamed.begin(), _misfitsNamed.end(), misfit) == _misfitsNamed.end()) {
                    out << step.Where() << ": text does not fit: " << misfit << "\n";
                    _misfitsNamed.push_back(std::move(misfit));
                }
        if (!failure.empty()) {
            errors << step.Where() << ": " << step.name << ": " << failure << "\n";
            return 1;
        }
    }
    return 0;
}

std::string Driver::Close()
{
    try {
        Engine::Application::Quit();
        RunUntil([] { return !Engine::Application::IsQuitHeld(); }, QuitGraceSeconds);
        Engine::SceneManager::UnloadAll();
    } catch (const std::exception& exception) {
        return exception.what();
    }
    return CheckLoggedErrors();
}

/// What one `monkey` step did, for its closing line.
struct MonkeyTally {
    long taps = 0, nodeDrags = 0, drags = 0, touches = 0, touchDrags = 0;
    std::map<std::string, long, std::less<>> inputsByScene;
    /// How often each scene came up in place of another between two inputs.
    std::map<std::string, long, std::less<>> scenesEntered;
    /// How often each popup or page came up in place of what showed before.
    std::map<std::string, long, std::less<>> screensEntered;
    /// How often each notice came up.
    std::map<std::string, long, std::less<>> noticesShown;
};

std::string Driver::Monkey(long count, long stuckAfter)
{
    Engine::Random& random = Engine::Random::Shared();
    const Engine::ScreenLayout& layout = _window->Layout();
    const auto anywhere = [&] {
        return glm::vec2(random.Range(0.0f, float(layout.windowWidth)), random.Range(0.0f, float(layout.windowHeight)));
    };
    MonkeyTally tally;
    for (long i = 0; i < count; ++i) {
        const std::vector<Ref<Node>> tappable = Engine::UI::EventSystem::Tappable();
        const std::vector<glm::vec2> points = _touchPoints ? _touchPoints() : std::vector<glm::vec2>();
        const auto anyPoint
            = [&] { return points.empty() ? anywhere() : points[size_t(random.Range(0, int32_t(points.size())))]; };
        // A node the script calls seldom is taken only once in so many times it comes up, and another in its place
        // the other times, as a player seldom taps the button that gives up a battle.
        std::vector<const Node*> ordinary;
        if (!_monkeySeldom.empty())
            for (const Ref<Node>& node : tappable)
                if (!_monkeySeldom.contains(node->Name()))
                    ordinary.push_back(node.Get());
        const auto anyNode = [&]() -> const Node& {
            const Node& node = *tappable[size_t(random.Range(0, int32_t(tappable.size())))];
            const auto seldom = _monkeySeldom.find(node.Name());
            if (seldom == _monkeySeldom.end() || ordinary.empty() || random.Range(0, int32_t(seldom->second)) == 0)
                return node;
            return *ordinary[size_t(random.Range(0, int32_t(ordinary.size())))];
        };
        // A bare touch presses whatever lies in front at its point: the leave popup's exit lies over points that a
        // duel names, and touches there gave duels up within a few hundred inputs. A touch on a seldom node is
        // refused as often as a pick of the node itself, and a tap on another node goes in its place.
        const auto refusedAt = [&](glm::vec2 point) {
            if (ordinary.empty())
                return false;
            const std::vector<Engine::UI::UiRaycastHit> hits = Engine::UI::EventSystem::RaycastAll(point);
            for (const Node* node = hits.empty() ? nullptr : hits.front().node.TryGet(); node;
                node = node->Parent().TryGet())
                if (const auto seldom = _monkeySeldom.find(node->Name()); seldom != _monkeySeldom.end())
                    return random.Range(0, int32_t(seldom->second)) != 0;
            return false;
        };
        const auto tapOrdinary = [&] {
            Engine::UI::EventSystem::Tap(*ordinary[size_t(random.Range(0, int32_t(ordinary.size())))]);
            ++tally.taps;
        };
        const int roll = random.Range(0, 100);
        // Mostly taps and drags on what takes them, as a finger finds buttons; the rest are bare touches where no
        // widget is (the battle board's heroes and cells), which a drag between two of them moves or merges.
        if (roll < 60 && !tappable.empty()) {
            Engine::UI::EventSystem::Tap(anyNode());
            ++tally.taps;
        } else if (roll < 70 && !tappable.empty()) {
            const Node& from = anyNode();
            Engine::UI::EventSystem::Drag(from, Engine::UI::EventSystem::ScreenCenter(anyNode()), DragSteps);
            ++tally.nodeDrags;
        } else if (roll < 75 && !tappable.empty()) {
            Engine::UI::EventSystem::Drag(anyNode(), anywhere(), DragSteps);
            ++tally.drags;
        } else if (roll < 90) {
            const glm::vec2 point = anyPoint();
            if (refusedAt(point)) {
                tapOrdinary();
            } else {
                Engine::Input::InjectPointer(Engine::PointerPhase::Down, point);
                Engine::Input::InjectPointer(Engine::PointerPhase::Up, point);
                ++tally.touches;
            }
        } else if (const glm::vec2 from = anyPoint(), to = anyPoint(); refusedAt(from) || refusedAt(to)) {
            tapOrdinary();
        } else {
            Engine::Input::InjectPointer(Engine::PointerPhase::Down, from);
            for (int move = 1; move <= DragSteps; ++move)
                Engine::Input::InjectPointer(
                    Engine::PointerPhase::Move, from + (to - from) * (float(move) / DragSteps));
            Engine::Input::InjectPointer(Engine::PointerPhase::Up, to);
            ++tally.touchDrags;
        }
        // A scene loaded again between two monkey steps (a battle a script step started after another) is a scene
        // entered too, though its name is the same.
        const Ref<Engine::Scene> latest = LatestScene();
        const std::string scene = SceneName(latest);
        if (latest != _monkeyScene || scene != _monkeySceneName) {
            ++tally.scenesEntered[scene];
            _monkeyScene = latest;
            _monkeySceneName = scene;
        }
        ++tally.inputsByScene[scene];
        if (std::string screen = _screen ? _screen() : std::string(); screen != _monkeyScreen) {
            if (!screen.empty())
                ++tally.screensEntered[screen];
            _monkeyScreen = std::move(screen);
        }
        Frame();
        Frame();
        // Notices come up as the frames run, after the input that brought them.
        if (_notices) {
            std::vector<Ref<Node>> shown;
            for (Notice& notice : _notices()) {
                if (std::none_of(_monkeyNotices.begin(), _monkeyNotices.end(),
                        [&](const Ref<Node>& before) { return before.TryGet() == notice.node.TryGet(); }))
                    ++tally.noticesShown[notice.name];
                shown.push_back(std::move(notice.node));
            }
            _monkeyNotices = std::move(shown);
        }
        if (std::string stuck = CheckStuck(stuckAfter); !stuck.empty())
            return stuck;
        if (std::string failure = CheckLoggedErrors(); !failure.empty())
            return failure;
    }
    Out() << "monkey: " << count << " inputs: " << tally.taps << " taps, " << tally.nodeDrags
          << " drags between nodes, " << tally.drags << " drags, " << tally.touches << " touches, " << tally.touchDrags
          << " touch drags;";
    for (const auto& [scene, inputs] : tally.inputsByScene)
        Out() << " " << scene << " " << inputs;
    Out() << "; entered:";
    for (const auto& [scene, times] : tally.scenesEntered)
        Out() << " " << scene << " " << times;
    Out() << "; screens:";
    for (const auto& [screen, times] : tally.screensEntered)
        Out() << " " << screen << " " << times;
    Out() << "; notices:";
    for (const auto& [notice, times] : tally.noticesShown)
        Out() << " " << notice << " " << times;
    Out() << std::endl;
    return {};
}

std::string Driver::CheckStuck(long stuckAfter)
{
    // A game that stopped can still change the screen at every tap (each tapped unit opens a popup of its own): its
    // progress is watched apart.
    std::string progress = _progress ? _progress() : std::string();
    if (progress.empty() || progress != _monkeyProgress) {
        _monkeyProgress = std::move(progress);
        _monkeyStalled = 0;
    } else if (++_monkeyStalled >= stuckAfter) {
        _monkeyStalled = 0;
        return "the game stopped: over " + std::to_string(stuckAfter) + " inputs " + _monkeyProgress;
    }
    std::vector<Ref<Node>> tappable = Engine::UI::EventSystem::Tappable();
    const bool same = tappable.size() == _monkeyTappable.size()
        && std::equal(tappable.begin(), tappable.end(), _monkeyTappable.begin(),
            [](const Ref<Node>& a, const Ref<Node>& b) { return a.TryGet() == b.TryGet(); });
    if (!same) {
        _monkeyTappable = std::move(tappable);
        _monkeyUnchanged = 0;
        return {};
    }
    if (++_monkeyUnchanged < stuckAfter)
        return {};
    _monkeyUnchanged = 0;
    if (tappable.empty())
        return "the screen is stuck: nothing took taps over " + std::to_string(stuckAfter) + " inputs";
    std::string names;
    for (size_t i = 0; i < tappable.size() && i < MonkeyNamedNodes; ++i)
        names += (i > 0 ? ", " : "") + tappable[i]->Name();
    if (tappable.size() > MonkeyNamedNodes)
        names += ", ...";
    return "the screen is stuck: over " + std::to_string(stuckAfter) + " inputs the same "
        + std::to_string(tappable.size()) + " nodes took taps and none changed that (" + names + ")";
}

std::optional<long> ParseCount(std::string_view text)
{
    long value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || value < 0)
        return std::nullopt;
    return value;
}

std::optional<double> StepSeconds(const DriveStep& step, size_t index, double fallback)
{
    return step.words.size() > index ? ParseSeconds(step.words[index]) : fallback;
}

void Driver::AddEngineSteps()
{
    const auto seconds = &StepSeconds;

    AddStep("open", 1, 1, "open gallery|game", [](Driver& driver, const DriveStep& step) -> std::string {
        if (step.words[0] == "game")
            return OpenGame(driver);
        if (step.words[0] != "gallery")
            return "nothing called " + step.words[0] + " to open (gallery, game)";
        // Each opening lies over the ones before: "Gallery", then "Gallery2", and so on, each with its page. A page
        // sorts in a band of its own, and a canvas inside it that sorts apart (a unit's HP bar) keeps its order
        // within that band: otherwise it would draw over the pages that come after.
        constexpr int PageBand = 100;
        ShowGameContent(driver);
        const int opened = ++driver._galleriesOpened;
        const int band = opened * PageBand;
        const Ref<Engine::UI::Canvas> canvas = Engine::UI::Canvas::CreateOverlay(
            opened == 1 ? std::string("Gallery") : "Gallery" + std::to_string(opened), band);
        if (!Engine::UI::BuildKitGallery(canvas->GetNode(), opened))
            return "the kit gallery could not be built";
        for (const Ref<Engine::UI::Canvas>& nested : canvas->GetComponentsInChildren<Engine::UI::Canvas>(true))
            if (nested != canvas && nested->OverrideSorting())
                nested->SetSortOrder(band + std::clamp(nested->SortOrder(), 0, PageBand - 1));
        driver.Frame();
        return {};
    });
    AddStep("wait", 1, 2, "wait TARGET [SECONDS]", [seconds](Driver& driver, const DriveStep& step) -> std::string {
        const auto limit = seconds(step, 1, DefaultWaitSeconds);
        if (!limit)
            return "not a number of seconds: " + step.words[1];
        const std::string& target = step.words[0];
        const bool shown = driver.RunUntil(
            [&] {
                const Ref<Node> node = driver.FindTarget(target);
                return node && node->IsActiveInHierarchy();
            },
            *limit);
        return shown ? std::string() : target + " did not show within " + std::to_string(int(*limit)) + " s";
    });
    AddStep("gone", 1, 2, "gone TARGET [SECONDS]", [seconds](Driver& driver, const DriveStep& step) -> std::string {
        const auto limit = seconds(step, 1, DefaultWaitSeconds);
        if (!limit)
            return "not a number of seconds: " + step.words[1];
        const std::string& target = step.words[0];
        const bool gone = driver.RunUntil(
            [&] {
                const Ref<Node> node = driver.FindTarget(target);
                return !node || !node->IsActiveInHierarchy();
            },
            *limit);
        return gone ? std::string() : target + " was still there after " + std::to_string(int(*limit)) + " s";
    });
    AddStep("run", 1, 1, "run SECONDS", [seconds](Driver& driver, const DriveStep& step) -> std::string {
        const auto time = seconds(step, 0, 0);
        if (!time)
            return "not a number of seconds: " + step.words[0];
        driver.RunFor(*time);
        return {};
    });
    AddStep("tap", 1, 1, "tap TARGET|X,Y", [](Driver& driver, const DriveStep& step) -> std::string {
        // A point in window pixels (from the lower left, as the input layer counts) is a bare touch, for the battle
        // board's world, which no widget covers.
        if (const std::optional<glm::vec2> point = ParsePoint(step.words[0])) {
            Engine::Input::InjectPointer(Engine::PointerPhase::Down, *point);
            driver.Frame();
            Engine::Input::InjectPointer(Engine::PointerPhase::Up, *point);
            driver.Frame();
            driver.Frame();
            return {};
        }
        const Ref<Node> node = driver.FindTarget(step.words[0]);
        if (!node)
            return "no node " + step.words[0];
        const Engine::UI::TapResult result = Engine::UI::EventSystem::Tap(*node);
        if (!result.tapped)
            return step.words[0] + " cannot be tapped: " + result.reason;
        // The tap is handled at the next frame; one more lets what it started take its first step.
        driver.Frame();
        driver.Frame();
        return {};
    });
    AddStep("drag", 2, 2, "drag FROM TO (TO: a target or X,Y in window pixels from the lower left)",
        [](Driver& driver, const DriveStep& step) -> std::string {
            const Ref<Node> from = driver.FindTarget(step.words[0]);
            if (!from)
                return "no node " + step.words[0];
            std::optional<glm::vec2> to = ParsePoint(step.words[1]);
            if (!to) {
                const Ref<Node> node = driver.FindTarget(step.words[1]);
                if (!node)
                    return "no node " + step.words[1];
                to = Engine::UI::EventSystem::ScreenCenter(*node);
            }
            const Engine::UI::TapResult result = Engine::UI::EventSystem::Drag(*from, *to, DragSteps);
            if (!result.tapped)
                return step.words[0] + " cannot be dragged: " + result.reason;
            driver.Frame();
            driver.Frame();
            return {};
        });
    AddStep("type", 1, -1, "type TEXT", [](Driver& driver, const DriveStep& step) -> std::string {
        if (!Engine::UI::EventSystem::Selected())
            return "nothing takes text: tap a text input first";
        Engine::Input::InjectText({ Engine::TextEventKind::Text, JoinWords(step.words, 0) });
        driver.Frame();
        return {};
    });
    AddStep("expect", 2, -1, "expect TARGET TEXT", [](Driver& driver, const DriveStep& step) -> std::string {
        const Ref<Node> node = driver.FindTarget(step.words[0]);
        if (!node)
            return "no node " + step.words[0];
        const std::optional<std::string> shown = TextOf(*node);
        if (!shown)
            return step.words[0] + " shows no text";
        const std::string expected = JoinWords(step.words, 1);
        return *shown == expected ? std::string() : "shows \"" + *shown + "\", not \"" + expected + "\"";
    });
    AddStep("dump", 0, 0, "dump", [](Driver& driver, const DriveStep&) -> std::string {
        const std::vector<Ref<Node>> tappable = Engine::UI::EventSystem::Tappable();
        for (const Ref<Engine::Scene>& scene : Engine::SceneManager::Scenes())
            for (const Ref<Node>& root : scene->Roots())
                Dump(driver.Out(), *root, 0, tappable);
        return {};
    });
    AddStep("shot", 1, 1, "shot FILE.png", [](Driver& driver, const DriveStep& step) -> std::string {
        if (fs::path(step.words[0]).extension() != ".png")
            return "a picture is a .png file";
        driver.Shot(step.words[0]);
        return {};
    });
    AddStep("fits", 0, 0, "fits", [](Driver& driver, const DriveStep&) -> std::string {
        driver.Frame(); // what the last step set is laid out
        const std::vector<std::string> misfits = driver.TextMisfits();
        std::string failure;
        for (const std::string& misfit : misfits)
            failure += (failure.empty() ? "" : "\n  ") + misfit;
        return misfits.empty() ? std::string() : std::to_string(misfits.size()) + " text(s) do not fit:\n  " + failure;
    });
    AddStep("monkey", 1, 2, "monkey N [STUCK]", [](Driver& driver, const DriveStep& step) -> std::string {
        const auto count = ParseCount(step.words[0]);
        if (!count)
            return "not a count: " + step.words[0];
        const auto stuckAfter = step.words.size() > 1 ? ParseCount(step.words[1]) : MonkeyStuckInputs;
        if (!stuckAfter || *stuckAfter < 1)
            return "not a count of inputs: " + step.words[1];
        return driver.Monkey(*count, *stuckAfter);
    });
    AddStep("seldom", 2, 2, "seldom ID ONE_IN", [](Driver& driver, const DriveStep& step) -> std::string {
        const auto oneIn = ParseCount(step.words[1]);
        if (!oneIn || *oneIn < 1 || *oneIn > std::numeric_limits<int32_t>::max())
            return "not a count: " + step.words[1];
        if (*oneIn == 1)
            driver._monkeySeldom.erase(step.words[0]);
        else
            driver._monkeySeldom[step.words[0]] = *oneIn;
        return {};
    });
    AddStep("back", 0, 0, "back", [](Driver& driver, const DriveStep&) -> std::string {
        Engine::Input::InjectBack();
        driver.Frame();
        return {};
    });
    AddStep("window", 1, 1, "window WxH", [](Driver& driver, const DriveStep& step) -> std::string {
        // The window resized as a player drags its corner: the next frames lay the game out for the new size.
        const auto size = Engine::ParseWindowSize(step.words[0]);
        if (!size)
            return "not a window size: " + step.words[0];
        driver._window->SetSize(size->width, size->height);
        driver.Frame();
        return {};
    });
    AddStep("pause", 0, 0, "pause", [](Driver& driver, const DriveStep&) -> std::string {
        Engine::Application::Handle(Engine::WindowChange::Minimised);
        driver.Frame();
        return {};
    });
    AddStep("resume", 0, 0, "resume", [](Driver& driver, const DriveStep&) -> std::string {
        Engine::Application::Handle(Engine::WindowChange::Restored);
        driver.Frame();
        return {};
    });
    AddStep("hold", 0, 0, "hold", [](Driver&, const DriveStep&) -> std::string {
        // The whole game stops here, at this step and no later, until its runner continues it (SIGCONT): a journey
        // changes the world at this moment however loaded the machine, where a wait for an output line races the
        // steps after it.
        std::fflush(stdout);
        std::fflush(stderr);
        std::raise(SIGSTOP);
        return {};
    });
    AddStep("offline", 0, 0, "offline", [](Driver& driver, const DriveStep&) -> std::string {
        Engine::NetworkStatus::Simulate(Engine::Reachability::NotReachable);
        driver.Frame();
        return {};
    });
    AddStep("online", 0, 0, "online", [](Driver& driver, const DriveStep&) -> std::string {
        Engine::NetworkStatus::Simulate(Engine::Reachability::ViaLocalArea);
        driver.Frame();
        return {};
    });
    AddStep("skip-time", 1, 1, "skip-time SECONDS", [seconds](Driver& driver, const DriveStep& step) -> std::string {
        const auto time = seconds(step, 0, 0);
        if (!time)
            return "not a number of seconds: " + step.words[0];
        if (driver.Options().realTime)
            return "the clock cannot skip in real time";
        // The device slept: real time jumps, and the next frame counts only as long as the longest frame.
        Engine::Time::AdvanceVirtual(*time);
        driver.Frame();
        return {};
    });
    AddStep("pref", 2, 2, "pref KEY NUMBER (a device preference, as the debug options set them)",
        [](Driver&, const DriveStep& step) -> std::string {
            int value = 0;
            const std::string& text = step.words[1];
            const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
            if (error != std::errc() || end != text.data() + text.size())
                return "not a whole number: " + text;
            auto& preferences = Engine::DataFolder::Current().Preferences();
            preferences.SetInt(step.words[0], value);
            preferences.Save();
            return {};
        });
    AddMemorySteps(*this);
    AddStep("allow-error", 1, -1, "allow-error TEXT", [](Driver& driver, const DriveStep& step) -> std::string {
        driver._allowedErrors.push_back(JoinWords(step.words, 0));
        return {};
    });
    // The game's steps: it replaces these when it opens.
    for (const auto& [name, usage] : { std::pair { "state", "state MODEL" }, { "skin", "skin HERO_SKIN" },
             { "hero", "hero HERO...|all" }, { "autoplay", "autoplay [SECONDS] [only ELEMENT] [no heroes]" },
             { "battle", "battle bot [PROFILE [PERSONA]]|tutorial|dungeon|idle" }, { "bots", "bots [SECONDS]" },
             { "difficulty", "difficulty Normal|Hard|Hell" }, { "hero-level", "hero-level LEVEL" },
             { "level", "level LEVEL" }, { "exp", "exp AMOUNT" }, { "lobby", "lobby [SECONDS]" },
             { "spell-level", "spell-level LEVEL" }, { "relic-level", "relic-level LEVEL" },
             { "trait-level", "trait-level LEVEL" }, { "desync", "desync" },
             { "server", "server ban|maintenance on|off" }, { "session-check", "session-check" },
             { "toasts", "toasts COUNT" }, { "wave", "wave N" }, { "settle", "settle [SECONDS]" } })
        AddStep(name, 0, -1, usage, [](Driver&, const DriveStep&) -> std::string {
            return "not available: the game adds this step once it is open (open game)";
        });
}

} // namespace Morvane::Tools
