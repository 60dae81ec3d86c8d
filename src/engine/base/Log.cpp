/*
 * Keeps the callbacks, their ids and the minimum level in one process-wide state behind one mutex.
 * Writing takes the lock, drops messages below the level, then calls the callbacks on the writing
 * thread, so a slow one holds up other writers.
 */
#include "engine/base/Log.h"

#include <cstdio>
#include <mutex>
#include <utility>
#include <vector>

namespace Engine::Log {
namespace {

struct State {
    std::mutex mutex;
    std::vector<std::pair<int, Sink>> sinks;
    int nextId = 1;
    Level minimum = Level::Info;
};

// Built on first use, which the language makes thread-safe, so logging also works from other
// files' static constructors.
State& GetState()
{
    static State state;
    return state;
}

} // namespace

int AddSink(Sink sink)
{
    auto& state = GetState();
    const std::lock_guard lock(state.mutex);
    const int id = state.nextId++;
    state.sinks.emplace_back(id, std::move(sink));
    return id;
}

void RemoveSink(int id)
{
    auto& state = GetState();
    const std::lock_guard lock(state.mutex);
    // An unknown id matches no entry and changes nothing.
    std::erase_if(state.sinks, [id](const auto& entry) { return entry.first == id; });
}

void SetMinimumLevel(Level level)
{
    auto& state = GetState();
    const std::lock_guard lock(state.mutex);
    state.minimum = level;
}

std::string_view LevelName(Level level)
{
    switch (level) {
    case Level::Debug:
        return "debug";
    case Level::Info:
        return "info";
    case Level::Warning:
        return "warning";
    case Level::Error:
        return "error";
    }
    return "?";
}

void Write(Level level, std::string_view tag, std::string_view message)
{
    auto& state = GetState();
    const std::lock_guard lock(state.mutex);
    // Relies on Level being declared in rising order of severity.
    if (level < state.minimum)
        return;
    if (state.sinks.empty()) {
        // The views need not end in a null, so their lengths are passed along.
        std::fprintf(stderr, "[%.*s] %.*s: %.*s\n", static_cast<int>(LevelName(level).size()), LevelName(level).data(),
            static_cast<int>(tag.size()), tag.data(), static_cast<int>(message.size()), message.data());
        return;
    }
    for (const auto& [id, sink] : state.sinks) {
        try {
            sink(level, tag, message);
        } catch (...) {
            // A failing sink must not take the caller down; the message is lost for that sink only.
        }
    }
}

} // namespace Engine::Log
