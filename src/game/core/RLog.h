#pragma once

#include <cstddef>
#include <deque>
#include <exception>
#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <string_view>

namespace Engine {
class Object;
}

namespace Morvane::Template {

/// The game's logging front. An error goes to the engine's log at error level (so a developer journey fails on it),
/// to the local error log ("errors.log" in the data folder), and once per distinct text to crash reporting as a
/// non-fatal exception; until crash reporting is switched on, reports wait in a queue of the 32 most recent. Logging
/// never throws to its caller. Main thread only.
class RLog final {
public:
    /// A report: the error text and the call stack from the caller of `RLog` on. Never thrown.
    class RLogErrorException final : public std::exception {
    public:
        explicit RLogErrorException(std::string message);
        RLogErrorException(std::string message, std::string stackTrace);

        const char* what() const noexcept override { return _message.c_str(); }
        const std::string& DedupKey() const noexcept { return _message; }
        const std::string& StackTrace() const noexcept { return _stackTrace; }

        /// Drops the leading lines of the capture and of `RLog` itself, so the trace begins at its caller.
        static std::string TrimInternalFrames(const std::string& stack);

    private:
        std::string _message;
        std::string _stackTrace;
    };

    /// Records one non-fatal exception; may throw to report a failure.
    using CrashReporter = std::function<void(const RLogErrorException& report)>;

    /// The de-duplicating, queueing half of reporting; `RLog` keeps one for the process.
    class ErrorReports final {
    public:
        static constexpr size_t PendingReportCapacity = 32;

        void SetReporter(CrashReporter reporter) { _reporter = std::move(reporter); }
        void ReportToCrashlytics(const std::string& text);
        /// Switches reporting on and sends the queue, oldest first; a report that fails to send is not kept.
        void EnableCrashlytics();
        bool IsEnabled() const noexcept { return _crashlyticsEnabled; }
        const std::deque<RLogErrorException>& Pending() const noexcept { return _pendingReports; }

    private:
        void SendToCrashlytics(const RLogErrorException& report);

        CrashReporter _reporter;
        bool _crashlyticsEnabled = false;
        std::set<std::string, std::less<>> _reportedMessages;
        std::deque<RLogErrorException> _pendingReports;
    };

    static void LogError(std::string_view message);
    /// With a non-empty title the text is "[ title ] : message".
    static void LogError(std::string_view message, std::string_view title);
    /// The context is ignored.
    static void LogError(std::string_view message, const Engine::Object* context);
    static void Log(std::string_view message, std::string_view title = {});
    static void LogWarning(std::string_view message, std::string_view title = {});
    static void LogWarning(std::string_view message, const Engine::Object* context);

    /// Called once, when the analytics suite is ready.
    static void EnableCrashlytics();
    /// The platform's crash-reporting call.
    static void SetCrashReporter(CrashReporter reporter);
    /// The local error log in the data folder, used unless `SetLocalLogFile` chose another file.
    static constexpr std::string_view LocalLogName = "errors.log";
    /// Appends every reported error, with its trace, to this file from now on; an empty path goes back to the data
    /// folder's error log.
    static void SetLocalLogFile(std::filesystem::path file);
    static ErrorReports& Reports();

private:
    static std::string Compose(std::string_view message, std::string_view title);
    static void Report(const std::string& text, std::string_view title) noexcept;
};

} // namespace Morvane::Template
