#include "engine/device/Application.h"

#include "engine/base/ErrorBoundary.h"
#include "engine/base/Worker.h"
#include "engine/device/DataFolder.h"
#include "engine/device/FailureWindow.h"

#include <SDL.h>
#include <algorithm>
#include <atomic>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace Engine {
namespace {

struct State {
    bool paused = false;
    bool focused = true;
    bool quitting = false;
    int targetFrameRate = 60;
    int quitHolds = 0;
};

State& S()
{
    static State state;
    return state;
}

void SetFocus(bool focused)
{
    if (S().focused == focused)
        return;
    S().focused = focused;
    RunGuarded("application focus", [&] { Application::FocusChanged().Raise(focused); });
}

void SetPaused(bool paused)
{
    if (S().paused == paused)
        return;
    S().paused = paused;
    RunGuarded("application pause", [&] { Application::PauseChanged().Raise(paused); });
    // A phone may end a paused app without a word: what the handlers stored must be on the disk by then.
    if (paused && DataFolder::HasCurrent())
        RunGuarded("saving preferences", [] { DataFolder::Current().Preferences().Save(); });
}

// Written by a signal handler, which the system may run on any of the program's threads, and taken by the frame loop.
std::atomic<int> g_endSignal = 0;
static_assert(std::atomic<int>::is_always_lock_free, "a signal handler may only touch a lock-free atomic");
std::atomic<bool> g_startFailureBoxes = false;

bool HasDisplay()
{
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (x11 && *x11) || (wayland && *wayland);
}

// A message box shows each line as it comes: a long text is broken between words, so the box stays on the screen.
std::string BrokenIntoLines(std::string_view text)
{
    constexpr size_t LineLength = 72; // characters
    std::string lines;
    size_t lineStart = 0;
    while (!text.empty()) {
        const size_t end = text.find(' ');
        const std::string_view word = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        if (lines.size() > lineStart && lines.size() - lineStart + 1 + word.size() > LineLength) {
            lines += '\n';
            lineStart = lines.size();
        } else if (lines.size() > lineStart) {
            lines += ' ';
        }
        lines += word;
        if (const size_t feed = lines.rfind('\n'); feed != std::string::npos && feed >= lineStart)
            lineStart = feed + 1;
    }
    return lines;
}

void NoteEndSignal(int signal)
{
    g_endSignal = signal;
}

} // namespace

Event<bool>& Application::PauseChanged()
{
    static Event<bool> event;
    return event;
}

Event<bool>& Application::FocusChanged()
{
    static Event<bool> event;
    return event;
}

Event<>& Application::Quitting()
{
    static Event<> event;
    return event;
}

void Application::Handle(WindowChange change)
{
    if (S().quitting)
        return;
    switch (change) {
    case WindowChange::Minimised:
        SetFocus(false);
        SetPaused(true);
        break;
    case WindowChange::Restored:
        SetPaused(false);
        SetFocus(true);
        break;
    case WindowChange::CloseRequested:
        Quit();
        break;
    }
}

bool Application::HandleSdlEvent(const SDL_Event& event)
{
    if (event.type == SDL_QUIT) {
        Handle(WindowChange::CloseRequested);
        return true;
    }
    if (event.type != SDL_WINDOWEVENT)
        return false;
    switch (event.window.event) {
    case SDL_WINDOWEVENT_MINIMIZED:
    case SDL_WINDOWEVENT_HIDDEN:
        Handle(WindowChange::Minimised);
        return true;
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_SHOWN:
    case SDL_WINDOWEVENT_MAXIMIZED:
        Handle(WindowChange::Restored);
        return true;
    case SDL_WINDOWEVENT_CLOSE:
        Handle(WindowChange::CloseRequested);
        return true;
    default:
        return false;
    }
}

void Application::Quit()
{
    if (S().quitting)
        return;
    // As a phone does before it ends an app: everything that saves on pause saves now.
    SetPaused(true);
    S().quitting = true;
    RunGuarded("application quit", [] { Application::Quitting().Raise(); });
}

void Application::ListenForEndSignals()
{
    // Left to their defaults these end the process at once, unsaved (SDL hears two of them, not a hang-up).
    struct sigaction action {};
    action.sa_handler = NoteEndSignal;
    sigemptyset(&action.sa_mask);
    for (const int signal : { SIGTERM, SIGINT, SIGHUP })
        sigaction(signal, &action, nullptr);
}

bool Application::AnswerEndSignals()
{
    // Read and cleared at once: a second signal that lands in between is not lost.
    if (g_endSignal.exchange(0) == 0)
        return false;
    Handle(WindowChange::CloseRequested);
    return true;
}

bool Application::IsPaused()
{
    return S().paused;
}

bool Application::IsFocused()
{
    return S().focused;
}

bool Application::IsQuitRequested()
{
    return S().quitting;
}

void Application::HoldQuit()
{
    ++S().quitHolds;
}

void Application::ReleaseQuit()
{
    if (S().quitHolds > 0)
        --S().quitHolds;
}

bool Application::IsQuitHeld()
{
    return S().quitHolds > 0;
}

int Application::TargetFrameRate()
{
    return S().targetFrameRate;
}

void Application::SetTargetFrameRate(int framesPerSecond)
{
    S().targetFrameRate = framesPerSecond < 1 ? 1 : framesPerSecond;
}

void Application::Reset()
{
    S() = State {};
}

void Application::SetStartFailureBoxes(bool shown)
{
    g_startFailureBoxes = shown;
}

void Application::ShowStartFailure(std::string_view title, std::string_view text, std::string_view button)
{
    std::fprintf(stderr, "%.*s\n", int(text.size()), text.data());
    if (!g_startFailureBoxes || !HasDisplay())
        return;
    if (MainThread::IsCurrent() && ShowFailureWindow(title, text, button))
        return;
    // SDL shows a message box before it is initialised; without a display server to reach it only fails.
    const std::string caption(title), message = BrokenIntoLines(text);
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, caption.c_str(), message.c_str(), nullptr);
}

std::optional<ScreenSize> Application::UsableScreen()
{
    if (!HasDisplay())
        return std::nullopt;
    const bool wasOpen = SDL_WasInit(SDL_INIT_VIDEO) != 0;
    if (!wasOpen && SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        return std::nullopt;
    SDL_Rect bounds {};
    const bool known = SDL_GetDisplayUsableBounds(0, &bounds) == 0 && bounds.w > 0 && bounds.h > 0;
    if (!wasOpen)
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    if (!known)
        return std::nullopt;
    return ScreenSize { bounds.w, bounds.h };
}

ScreenSize Application::FitWindow(ScreenSize wanted, ScreenSize room)
{
    constexpr int TitleBar = 48; // pixels a window manager may add above the window
    const int height = room.height - TitleBar;
    if (wanted.width <= 0 || wanted.height <= 0 || (wanted.width <= room.width && wanted.height <= height))
        return wanted;
    const double scale = std::min(double(room.width) / wanted.width, double(std::max(height, 1)) / wanted.height);
    return { std::max(1, int(std::floor(wanted.width * scale))), std::max(1, int(std::floor(wanted.height * scale))) };
}

} // namespace Engine
