#pragma once

#include <fmt/format.h>
#include <functional>
#include <string>
#include <string_view>

/// The engine's log. Every message goes to the installed sinks; with none installed, to standard error.
/// Safe to call from any thread: sinks run under a lock and must not log themselves.
namespace Engine::Log {

enum class Level { Debug, Info, Warning, Error };

/// A sink receives every message at or above the minimum level. `tag` names the area ("Save", "Network").
using Sink = std::function<void(Level level, std::string_view tag, std::string_view message)>;

/// Adds a sink; the returned id removes it again. Sinks are called in the order they were added.
int AddSink(Sink sink);
void RemoveSink(int id);
void SetMinimumLevel(Level level);

void Write(Level level, std::string_view tag, std::string_view message);

template <typename... Args> void Debug(std::string_view tag, fmt::format_string<Args...> format, Args&&... args)
{
    Write(Level::Debug, tag, fmt::format(format, std::forward<Args>(args)...));
}

template <typename... Args> void Info(std::string_view tag, fmt::format_string<Args...> format, Args&&... args)
{
    Write(Level::Info, tag, fmt::format(format, std::forward<Args>(args)...));
}

template <typename... Args> void Warning(std::string_view tag, fmt::format_string<Args...> format, Args&&... args)
{
    Write(Level::Warning, tag, fmt::format(format, std::forward<Args>(args)...));
}

template <typename... Args> void Error(std::string_view tag, fmt::format_string<Args...> format, Args&&... args)
{
    Write(Level::Error, tag, fmt::format(format, std::forward<Args>(args)...));
}

std::string_view LevelName(Level level);

} // namespace Engine::Log
