#include "engine/device/UrlOpener.h"

#include "engine/base/AsciiCase.h"
#include "engine/base/Log.h"

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <optional>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <system_error>
#include <thread>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace Engine {
namespace {

constexpr std::string_view LogTag = "Device";

/// The desktops' link openers, asked in this order: the freedesktop one, then GLib's, which GNOME-like desktops
/// have without it. Each takes the link as its last argument.
struct Opener {
    const char* program;
    const char* verb; // an argument before the link, or none
};
constexpr Opener Openers[] = { { "xdg-open", nullptr }, { "gio", "open" } };

/// Set once the missing opener was reported: a player who taps links on such a desktop hears it once.
std::atomic<bool> MissingReported = false;

/// The full path of an executable `program` on PATH.
std::optional<std::string> FindOnPath(std::string_view program)
{
    const char* path = std::getenv("PATH");
    std::string_view rest = path ? path : "";
    while (!rest.empty()) {
        const std::size_t colon = rest.find(':');
        const std::string_view folder = rest.substr(0, colon);
        rest = colon == std::string_view::npos ? std::string_view() : rest.substr(colon + 1);
        if (folder.empty())
            continue;
        std::string candidate = std::string(folder) + "/" + std::string(program);
        if (::access(candidate.c_str(), X_OK) == 0)
            return candidate;
    }
    return std::nullopt;
}

} // namespace

bool UrlOpener::IsAllowed(std::string_view url)
{
    std::size_t schemeLength = 0;
    for (const std::string_view scheme : { "https://", "http://", "mailto:" })
        if (StartsWithIgnoringCase(url, scheme))
            schemeLength = scheme.size();
    if (schemeLength == 0 || url.size() == schemeLength)
        return false;
    // Spaces and control characters have no place in a link; escaped they are %20 and the like.
    for (const char c : url)
        if (static_cast<unsigned char>(c) <= 0x20 || c == 0x7F)
            return false;
    return true;
}

bool UrlOpener::Open(std::string_view url)
{
    if (!IsAllowed(url)) {
        Log::Warning(LogTag, "A link was not opened: only http, https and mailto links are.");
        return false;
    }
    std::optional<std::string> program;
    const Opener* opener = nullptr;
    for (const Opener& candidate : Openers)
        if ((program = FindOnPath(candidate.program))) {
            opener = &candidate;
            break;
        }
    if (!opener) {
        if (!MissingReported.exchange(true))
            Log::Warning(LogTag, "Links cannot be opened on this desktop: it has no xdg-open or gio to open them.");
        return false;
    }
    MissingReported = false; // an opener installed since is used; should it go again, that is said again

    const std::string argument(url);
    std::vector<char*> arguments { const_cast<char*>(opener->program) };
    if (opener->verb)
        arguments.push_back(const_cast<char*>(opener->verb));
    arguments.push_back(const_cast<char*>(argument.c_str()));
    arguments.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t child = 0;
    const int error = ::posix_spawn(&child, program->c_str(), &actions, nullptr, arguments.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (error != 0) {
        Log::Warning(
            LogTag, "A link was not opened: {} could not be started ({}).", opener->program, std::strerror(error));
        return false;
    }
    // The opener hands the link on and ends; reap it so that it leaves no zombie behind.
    try {
        std::thread([child] {
            int status = 0;
            ::waitpid(child, &status, 0);
        }).detach();
    } catch (const std::system_error& error) {
        // The link is open all the same; the opener stays a zombie until the game ends.
        Log::Warning(LogTag, "The link's opener is not waited for: {}", error.what());
    }
    return true;
}

} // namespace Engine
