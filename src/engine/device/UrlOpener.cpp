#include "engine/device/UrlOpener.h"

#include "engine/base/Log.h"

#include <cctype>
#include <cstring>
#include <fcntl.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <thread>

extern char** environ;

namespace Engine {
namespace {

constexpr std::string_view LogTag = "Device";
constexpr const char* Opener = "xdg-open";

bool StartsWithIgnoringCase(std::string_view text, std::string_view prefix)
{
    if (text.size() < prefix.size())
        return false;
    for (std::size_t i = 0; i < prefix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i])
            return false;
    return true;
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
    const std::string argument(url);
    char* arguments[] = { const_cast<char*>(Opener), const_cast<char*>(argument.c_str()), nullptr };

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t child = 0;
    const int error = ::posix_spawnp(&child, Opener, &actions, nullptr, arguments, environ);
    posix_spawn_file_actions_destroy(&actions);
    if (error != 0) {
        Log::Warning(LogTag, "A link was not opened: {} could not be started ({}).", Opener, std::strerror(error));
        return false;
    }
    // The opener hands the link on and ends; reap it so that it leaves no zombie behind.
    std::thread([child] {
        int status = 0;
        ::waitpid(child, &status, 0);
    }).detach();
    return true;
}

} // namespace Engine
