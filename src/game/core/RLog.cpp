/*
 * Writes log messages to the engine's log and carries errors further. An error passes through
 * `Report` to the process-wide `ErrorReports`, which drops repeated texts, captures a trimmed
 * stack, appends both to a local file, and then sends the report or queues it until
 * `EnableCrashlytics`. Information and warnings stop at the engine's log. The shared state has no
 * locks, so calls must stay on one thread.
 */
#include "game/core/RLog.h"

#include "engine/base/Log.h"
#include "engine/device/DataFolder.h"

#include <cstdlib>
#include <execinfo.h>
#include <fstream>
#include <optional>
#include <vector>

namespace Morvane::Template {
namespace {

// `backtrace` lists the innermost frame first, so a deeper stack loses its outermost callers.
constexpr int MaxFrames = 64;
// 1 << 20 is 1,048,576 bytes, or 1 MiB.
constexpr std::uintmax_t MaxLocalLogBytes = 1 << 20;

std::string CaptureStack()
{
    void* frames[MaxFrames];
    const int count = backtrace(frames, MaxFrames);
    char** symbols = backtrace_symbols(frames, count);
    // Null means the symbol array could not be allocated; the report then goes on with an empty
    // trace.
    if (!symbols)
        return {};
    std::string stack;
    for (int i = 0; i < count; ++i) {
        if (i > 0)
            stack += '\n';
        stack += symbols[i];
    }
    // The array and its strings are one allocation, so a single `free` releases them, and only
    // after the text has been copied.
    std::free(symbols);
    return stack;
}

bool IsInternal(std::string_view line)
{
    // The match is on the text of the symbol line, so renaming `RLog` would stop the trimming.
    return line.find("RLog") != std::string_view::npos || line.find("RLogErrorException") != std::string_view::npos
        || line.find("Environment.get_StackTrace") != std::string_view::npos;
}

// Set by `SetLocalLogFile`; unset, errors go to the current data folder's error log.
std::optional<std::filesystem::path>& LocalLogFile()
{
    static std::optional<std::filesystem::path> file;
    return file;
}

void AppendToLocalLog(const std::string& text, const std::string& stackTrace)
{
    const auto& chosen = LocalLogFile();
    // With no chosen file and no data folder there is nowhere to write, so the entry is skipped.
    if (!chosen && !Engine::DataFolder::HasCurrent())
        return;
    const std::filesystem::path file = chosen ? *chosen : Engine::DataFolder::Current().Path() / RLog::LocalLogName;
    // Once a run, a log grown past its limit starts anew, so years of play never fill the device.
    static bool checkedSize = false;
    std::error_code error;
    // For a missing file `file_size` returns the largest value and sets `error`, which would pass
    // the size test alone; `!error` must therefore come after the call.
    if (!checkedSize && std::filesystem::file_size(file, error) > MaxLocalLogBytes && !error)
        std::filesystem::remove(file, error);
    // Set whatever the outcome, so the size is looked at once per process, at the first entry, and
    // the file may pass the limit during a run.
    checkedSize = true;
    std::ofstream stream(file, std::ios::app | std::ios::binary);
    if (!stream)
        return;
    stream << text << '\n';
    if (!stackTrace.empty())
        stream << stackTrace << '\n';
    stream << '\n';
}

} // namespace

RLog::RLogErrorException::RLogErrorException(std::string message)
    : _message(std::move(message))
    , _stackTrace(TrimInternalFrames(CaptureStack()))
{
}

RLog::RLogErrorException::RLogErrorException(std::string message, std::string stackTrace)
    : _message(std::move(message))
    , _stackTrace(TrimInternalFrames(stackTrace))
{
}

std::string RLog::RLogErrorException::TrimInternalFrames(const std::string& stack)
{
    if (stack.empty())
        return stack;
    std::vector<std::string_view> lines;
    std::string_view rest = stack;
    for (;;) {
        const size_t end = rest.find('\n');
        lines.push_back(rest.substr(0, end));
        if (end == std::string_view::npos)
            break;
        rest.remove_prefix(end + 1);
    }
    // Lines before the first internal one are capture frames and are passed over; the cut then
    // moves past the first internal block. For "CaptureStack", "RLog::Report", "RLog::LogError",
    // "Game::Tick", `cut` goes 0, 2, 3 and the loop stops at "Game::Tick", which becomes the first
    // line. Later internal lines stay.
    size_t cut = 0;
    bool seenInternal = false;
    for (size_t i = 0; i < lines.size(); ++i) {
        if (IsInternal(lines[i])) {
            seenInternal = true;
            cut = i + 1;
        } else if (seenInternal) {
            break;
        }
    }
    // If internal lines run to the very end, the full stack is kept rather than an empty trace.
    if (cut >= lines.size())
        return stack;
    std::string trimmed;
    for (size_t i = cut; i < lines.size(); ++i) {
        if (i > cut)
            trimmed += '\n';
        trimmed += lines[i];
    }
    return trimmed;
}

void RLog::ErrorReports::ReportToCrashlytics(const std::string& text)
{
    if (text.empty() || _reportedMessages.contains(text))
        return;
    RLogErrorException report(text);
    // Written before the branch below, so the file has the error even if crash reporting is never
    // switched on.
    AppendToLocalLog(text, report.StackTrace());
    if (_crashlyticsEnabled) {
        SendToCrashlytics(report);
        return;
    }
    if (_pendingReports.size() >= PendingReportCapacity) {
        // The oldest text goes, and may be reported again later.
        _reportedMessages.erase(_pendingReports.front().DedupKey());
        // The pop destroys the report, so its key has to be read first.
        _pendingReports.pop_front();
    }
    // Entered while the report still waits, so a repeat does not take a second place in the queue.
    _reportedMessages.insert(text);
    _pendingReports.push_back(std::move(report));
}

void RLog::ErrorReports::SendToCrashlytics(const RLogErrorException& report)
{
    try {
        if (_reporter)
            _reporter(report);
        _reportedMessages.insert(report.DedupKey());
    } catch (const std::exception& error) {
        // A queued text is already in the set; removing it lets the next occurrence be tried
        // again.
        _reportedMessages.erase(report.DedupKey());
        Engine::Log::Warning("RLog", "[RLog] Crashlytics 전송 실패: {}", error.what());
    } catch (...) {
        _reportedMessages.erase(report.DedupKey());
        Engine::Log::Warning("RLog", "[RLog] Crashlytics 전송 실패: ");
    }
}

void RLog::ErrorReports::EnableCrashlytics()
{
    _crashlyticsEnabled = true;
    std::deque<RLogErrorException> pending;
    // Emptying the member first means that an error logged by the reporter during the loop cannot
    // alter the deque being walked.
    pending.swap(_pendingReports);
    for (const RLogErrorException& report : pending)
        SendToCrashlytics(report);
}

RLog::ErrorReports& RLog::Reports()
{
    static ErrorReports reports;
    return reports;
}

std::string RLog::Compose(std::string_view message, std::string_view title)
{
    if (title.empty())
        return std::string(message);
    return fmt::format("[ {} ] : {}", title, message);
}

void RLog::Report(const std::string& text, std::string_view title) noexcept
{
    // A titled error never stops here: an empty message with the title "Ads" arrives as "[ Ads ] :
    // ".
    if (text.empty())
        return;
    try {
        // Comes before the duplicate check, so the engine's log shows every repeat.
        Engine::Log::Write(Engine::Log::Level::Error, title.empty() ? std::string_view("RLog") : title, text);
        Reports().ReportToCrashlytics(text);
    } catch (...) {
        // Logging never fails its caller.
    }
}

void RLog::LogError(std::string_view message)
{
    Report(std::string(message), {});
}

void RLog::LogError(std::string_view message, std::string_view title)
{
    // The title becomes part of the text, so one message under two titles counts as two distinct
    // reports.
    Report(Compose(message, title), title);
}

void RLog::LogError(std::string_view message, const Engine::Object*)
{
    LogError(message);
}

void RLog::Log(std::string_view message, std::string_view title)
{
    Engine::Log::Write(
        Engine::Log::Level::Info, title.empty() ? std::string_view("RLog") : title, Compose(message, title));
}

void RLog::LogWarning(std::string_view message, std::string_view title)
{
    Engine::Log::Write(
        Engine::Log::Level::Warning, title.empty() ? std::string_view("RLog") : title, Compose(message, title));
}

void RLog::LogWarning(std::string_view message, const Engine::Object*)
{
    LogWarning(message, std::string_view());
}

void RLog::EnableCrashlytics()
{
    Reports().EnableCrashlytics();
}

void RLog::SetCrashReporter(CrashReporter reporter)
{
    Reports().SetReporter(std::move(reporter));
}

void RLog::SetLocalLogFile(std::filesystem::path file)
{
    if (file.empty())
        LocalLogFile().reset();
    else
        LocalLogFile() = std::move(file);
}

} // namespace Morvane::Template
