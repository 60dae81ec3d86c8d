#pragma once

#include <functional>
#include <thread>

namespace Backend {

/// How the backend starts its threads. Empty starts a plain `std::thread`; a test may hand one that refuses some
/// starts, as a machine without a thread to spare does, by throwing `std::system_error`.
using ThreadStart = std::function<std::thread(std::function<void()>)>;

inline std::thread StartThread(const ThreadStart& start, std::function<void()> body)
{
    return start ? start(std::move(body)) : std::thread(std::move(body));
}

} // namespace Backend
