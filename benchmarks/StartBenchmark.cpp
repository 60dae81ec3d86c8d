// start_ms: from starting the game's process to the first drawn frame of the title, with a warm disk: the game is
// started once to warm the caches, then timed on a fresh data folder.
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <optional>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

// POSIX leaves this declaration to the program. TimeOneStart hands it to posix_spawn, so the game
// runs with the benchmark's own environment.
extern char** environ;

namespace {

namespace fs = std::filesystem;

// Must match, word for word, the text the game logs in RunFrames, or no start is ever recognised.
constexpr const char* Marker = "the title's first frame is drawn";
constexpr double LimitSeconds = 60;

/// Milliseconds until the game at `program` wrote the marker, or nothing when it ended or took too long.
std::optional<double> TimeOneStart(const fs::path& program, const fs::path& dataDir)
{
    int pipeFds[2];
    if (pipe(pipeFds) != 0)
        return std::nullopt;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // In the child, stderr becomes the pipe's write end, which is how the game's log lines arrive
    // here.
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDERR_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
    const std::string programText = program.string(), dataText = dataDir.string();
    char* argv[] = { const_cast<char*>(programText.c_str()), const_cast<char*>("--data-dir"),
        const_cast<char*>(dataText.c_str()), nullptr };
    // Taken before the spawn, so that creating the process counts towards the result.
    const auto started = std::chrono::steady_clock::now();
    pid_t child = 0;
    const int spawned = posix_spawn(&child, programText.c_str(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    // The parent's copy of the write end has to go: read reports the end of the output only once
    // no write end is open, and that is how a game that ended early is noticed.
    close(pipeFds[1]);
    if (spawned != 0) {
        close(pipeFds[0]);
        return std::nullopt;
    }
    std::optional<double> result;
    std::string seen;
    char buffer[4096];
    while (true) {
        const ssize_t got = read(pipeFds[0], buffer, sizeof buffer);
        if (got <= 0)
            break;
        seen.append(buffer, static_cast<size_t>(got));
        // Read before the search, so the time spent searching is not counted.
        const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
        // Searches all the text kept so far, since one read may end in the middle of the marker.
        if (seen.find(Marker) != std::string::npos) {
            result = ms;
            break;
        }
        if (ms > LimitSeconds * 1000)
            break;
        // Past 1,048,576 bytes only the last 4096 stay, still far more than the marker's length,
        // so a marker split between two reads is found.
        if (seen.size() > 1 << 20)
            seen.erase(0, seen.size() - 4096);
    }
    // Reached on every way out of the loop. A child that has already ended keeps its pid until
    // waitpid collects it, so the signal cannot hit another process; the wait also keeps two
    // starts from overlapping.
    kill(child, SIGTERM);
    int status = 0;
    waitpid(child, &status, 0);
    close(pipeFds[0]);
    return result;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc > 1 && std::strcmp(argv[1], "start_ms") != 0)
        return 0;
    std::error_code error;
    const fs::path program = fs::read_symlink("/proc/self/exe", error).parent_path() / "morvane";
    if (!fs::exists(program)) {
        std::fprintf(stderr, "start_ms: no game program at %s\n", program.c_str());
        return 1;
    }
    // The process id keeps benchmarks running at the same time out of each other's folders.
    const fs::path folder = fs::temp_directory_path() / ("morvane-start-" + std::to_string(getpid()));
    TimeOneStart(program, folder / "warm");
    const std::optional<double> ms = TimeOneStart(program, folder / "timed");
    // Comes before the result is checked, so a failed run leaves no folder behind either.
    fs::remove_all(folder, error);
    if (!ms) {
        std::fprintf(stderr, "start_ms: the title was never drawn\n");
        return 1;
    }
    std::printf("start_ms %.0f\n", *ms);
    return 0;
}
