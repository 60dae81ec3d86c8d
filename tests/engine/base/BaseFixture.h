#pragma once

#include "engine/base/FrameLoop.h"
#include "engine/base/Log.h"
#include "engine/base/Task.h"
#include "engine/base/Time.h"
#include "engine/base/Worker.h"

#include <chrono>
#include <gtest/gtest.h>
#include <string>
#include <thread>
#include <vector>

namespace Engine::Testing {

/// Runs each test on the virtual clock from frame 0, collects logged errors, and ends whatever is left in flight.
class BaseFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        Time::UseVirtualClock(true);
        Time::Reset();
        _sink = Log::AddSink([this](Log::Level level, std::string_view, std::string_view message) {
            if (level == Log::Level::Error)
                errors.emplace_back(message);
        });
    }
    void TearDown() override
    {
        FrameLoop::Shutdown();
        Log::RemoveSink(_sink);
        Time::Reset();
    }

    /// One frame of `seconds` real time.
    static void Tick(double seconds = 1.0 / 60)
    {
        Time::AdvanceVirtual(seconds);
        FrameLoop::Step();
    }
    static void Ticks(int frames, double seconds = 1.0 / 60)
    {
        for (int i = 0; i < frames; ++i)
            Tick(seconds);
    }
    /// Runs frames until `task` is done or 500 have run: for work that a worker thread finishes. Before each frame it
    /// waits for the jobs handed to the workers so far, so that how slow or loaded the machine is decides nothing;
    /// work on other threads gets a millisecond of real time between frames. The task's result; a task that failed,
    /// or is still running, throws.
    template <typename T> static T Finish(const Task<T>& task)
    {
        for (int i = 0; i < 500 && !task.IsDone(); ++i) {
            WorkerThreads::WaitIdle();
            Tick();
            if (!task.IsDone())
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return task.Result();
    }

    std::vector<std::string> errors;

private:
    int _sink = 0;
};

} // namespace Engine::Testing
