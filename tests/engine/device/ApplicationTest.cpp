#include "engine/device/Application.h"

#include "TemporaryFolder.h"
#include "engine/device/DataFolder.h"
#include "engine/device/Preferences.h"

#include <SDL.h>
#include <chrono>
#include <csignal>
#include <gtest/gtest.h>
#include <thread>

namespace Engine {
namespace {

/// Writes down the life-cycle calls it gets, as a scene component would receive them.
class Recorder final : public Object {
public:
    explicit Recorder(std::vector<std::string>* log)
        : _log(log)
    {
        Application::PauseChanged().Subscribe(this, &Recorder::HandlePause);
        Application::FocusChanged().Subscribe(this, &Recorder::HandleFocus);
        Application::Quitting().Subscribe(this, &Recorder::HandleQuit);
    }
    void HandlePause(bool paused)
    {
        _log->push_back(paused ? "pause" : "resume");
        if (paused && DataFolder::HasCurrent())
            DataFolder::Current().Preferences().SetInt(
                "pauses", DataFolder::Current().Preferences().GetInt("pauses") + 1);
    }
    void HandleFocus(bool focused) { _log->push_back(focused ? "focus" : "blur"); }
    void HandleQuit() { _log->push_back("quit"); }

private:
    std::vector<std::string>* _log;
};

SDL_Event WindowEvent(SDL_WindowEventID id)
{
    SDL_Event event {};
    event.type = SDL_WINDOWEVENT;
    event.window.event = id;
    return event;
}

class ApplicationTest : public ::testing::Test {
protected:
    void SetUp() override { Application::Reset(); }
    void TearDown() override
    {
        _recorder = {};
        Application::Reset();
    }
    std::vector<std::string> log;

private:
    Owned<Recorder> _recorder = New<Recorder>(&log);
};

TEST_F(ApplicationTest, MinimisingPausesAndBlursAndRestoringUndoesIt)
{
    EXPECT_TRUE(Application::HandleSdlEvent(WindowEvent(SDL_WINDOWEVENT_MINIMIZED)));
    EXPECT_TRUE(Application::IsPaused());
    EXPECT_FALSE(Application::IsFocused());
    Application::HandleSdlEvent(WindowEvent(SDL_WINDOWEVENT_HIDDEN)); // no second pause
    EXPECT_TRUE(Application::HandleSdlEvent(WindowEvent(SDL_WINDOWEVENT_RESTORED)));
    Application::HandleSdlEvent(WindowEvent(SDL_WINDOWEVENT_SHOWN));
    EXPECT_EQ(log, (std::vector<std::string> { "blur", "pause", "resume", "focus" }));
    EXPECT_FALSE(Application::IsPaused());
}

TEST_F(ApplicationTest, OnlyMinimisingCountsAsLosingFocus)
{
    for (const auto id : { SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_LEAVE, SDL_WINDOWEVENT_FOCUS_GAINED,
             SDL_WINDOWEVENT_MOVED, SDL_WINDOWEVENT_SIZE_CHANGED })
        EXPECT_FALSE(Application::HandleSdlEvent(WindowEvent(id))) << id;
    SDL_Event key {};
    key.type = SDL_KEYDOWN;
    EXPECT_FALSE(Application::HandleSdlEvent(key));
    EXPECT_TRUE(log.empty());
    EXPECT_TRUE(Application::IsFocused());
}

TEST_F(ApplicationTest, ClosingPausesThenQuitsOnce)
{
    EXPECT_TRUE(Application::HandleSdlEvent(WindowEvent(SDL_WINDOWEVENT_CLOSE)));
    SDL_Event quit {};
    quit.type = SDL_QUIT; // SDL sends it after the last window closes
    EXPECT_TRUE(Application::HandleSdlEvent(quit));
    Application::Handle(WindowChange::Restored); // nothing comes back from quitting
    Application::Quit();
    EXPECT_EQ(log, (std::vector<std::string> { "pause", "quit" }));
    EXPECT_TRUE(Application::IsQuitRequested());

    // Minimised, then closed: the pause is not raised twice.
    Application::Reset();
    log.clear();
    Application::Handle(WindowChange::Minimised);
    Application::Handle(WindowChange::CloseRequested);
    EXPECT_EQ(log, (std::vector<std::string> { "blur", "pause", "quit" }));
}

TEST_F(ApplicationTest, AnEndSignalClosesAsTheWindowDoesAtTheNextFrame)
{
    Application::ListenForEndSignals();
    for (const int signal : { SIGTERM, SIGINT, SIGHUP }) {
        Application::Reset();
        log.clear();
        std::raise(signal); // by default each would end the test here
        EXPECT_FALSE(Application::IsQuitRequested()) << "only noted in the handler";
        EXPECT_TRUE(Application::AnswerEndSignals());
        EXPECT_EQ(log, (std::vector<std::string> { "pause", "quit" })) << signal;
        EXPECT_FALSE(Application::AnswerEndSignals());
        EXPECT_EQ(log.size(), 2u);
    }
    for (const int signal : { SIGTERM, SIGINT, SIGHUP })
        std::signal(signal, SIG_DFL);
}

// The game has worker threads, and the system hands a signal sent to the program to whichever of them it picks: the
// note the handler takes there reaches the frame loop on the main thread, without a race (the thread sanitizer's build
// tells).
TEST_F(ApplicationTest, AnEndSignalTakenOnAnotherThreadReachesTheFrameLoop)
{
    Application::ListenForEndSignals();
    std::thread worker([] { std::raise(SIGTERM); }); // handled on the worker
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    bool answered = false;
    while (!answered && std::chrono::steady_clock::now() < giveUp)
        answered = Application::AnswerEndSignals(); // the frame loop, while the worker runs
    worker.join();
    EXPECT_TRUE(answered);
    EXPECT_EQ(log, (std::vector<std::string> { "pause", "quit" }));
    std::signal(SIGTERM, SIG_DFL);
}

TEST_F(ApplicationTest, PausingSavesWhatThePauseHandlersStored)
{
    const Testing::TemporaryFolder temporary;
    const DataFolder folder(temporary / "data");
    Application::Handle(WindowChange::Minimised);
    // What a game started after a kill here would read: saved without waiting for the game to close.
    EXPECT_EQ(Preferences(folder.Path() / "preferences.json").GetInt("pauses"), 1);
}

TEST(ApplicationWindow, AWindowTooLargeForTheScreenShrinksToItKeepingItsShape)
{
    const struct {
        ScreenSize room;
        ScreenSize fitted;
    } cases[] = {
        { { 1920, 1080 }, { 540, 960 } }, // fits, title bar and all
        { { 1280, 1008 }, { 540, 960 } }, // just
        { { 1366, 768 }, { 405, 720 } }, // a laptop: the height decides
        { { 400, 2000 }, { 400, 711 } }, // a narrow screen: the width does
        { { 100, 40 }, { 1, 1 } }, // no room at all still leaves a window
    };
    for (const auto& [room, fitted] : cases)
        EXPECT_EQ(Application::FitWindow({ 540, 960 }, room), fitted) << room.width << "x" << room.height;
}

} // namespace
} // namespace Engine
