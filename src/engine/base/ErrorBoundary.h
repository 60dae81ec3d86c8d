#pragma once

#include <exception>
#include <string_view>
#include <utility>

namespace Engine {

/// Logs an exception that ended one flow (a lifecycle callback, an input handler, a forgotten task) under `where`.
/// `OperationCanceled` is not an error and is not logged.
void ReportException(std::string_view where, std::exception_ptr error) noexcept;

/// Runs `function` as its own flow: whatever it throws is reported and ends it, never the frame. False when it threw.
template <typename Function> bool RunGuarded(std::string_view where, Function&& function) noexcept
{
    try {
        std::forward<Function>(function)();
        return true;
    } catch (...) {
        ReportException(where, std::current_exception());
        return false;
    }
}

} // namespace Engine
