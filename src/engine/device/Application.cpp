#include "engine/device/Application.h"

#include "engine/base/ErrorBoundary.h"
#include "engine/device/DataFolder.h"

#include <SDL.h>
#include <csignal>

namespace Engine {
namespace {

struct State {
    bool paused = false;
    bool focused = true;
    bool quitting = false;
    int targetFrameRate = 60;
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

volatile std::sig_atomic_t g_endSignal = 0;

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

void Application::AnswerEndSignals()
{
    if (g_endSignal == 0)
        return;
    g_endSignal = 0;
    Handle(WindowChange::CloseRequested);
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

} // namespace Engine
