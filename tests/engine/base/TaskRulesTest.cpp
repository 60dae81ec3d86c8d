/*
 * Runs an external clang++ on small snippets to check which parameters a coroutine returning Task
 * may have. Compiles writes one snippet to a temporary directory, has it checked for syntax only
 * and hands back the verdict and the compiler's messages. The test does this on a few threads at a
 * time and compares each verdict with the expected one. It needs clang++-19 on the path and a
 * writable temporary directory.
 */
#include "SourceDir.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <future>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>
#include <utility>
#include <vector>

namespace {

// The parameter rules of task coroutines are compile errors, so they are checked by compiling.
struct Snippet {
    const char* name;
    const char* code;
    bool compiles;
};

bool Compiles(const Snippet& snippet, std::string& output)
{
    // The process id keeps test processes apart and the name keeps the snippets of one batch
    // apart, so names must be unique and fit for a path.
    const auto dir = std::filesystem::temp_directory_path()
        / ("morvane-task-rules-" + std::to_string(::getpid()) + "-" + snippet.name);
    std::filesystem::create_directories(dir);
    const auto source = dir / (std::string(snippet.name) + ".cpp");
    const auto log = dir / (std::string(snippet.name) + ".log");
    // The unnamed stream closes at the end of this statement, which writes the source out before
    // the compiler reads it.
    std::ofstream(source) << "#include \"engine/base/Task.h\"\nusing namespace Engine;\n"
                          << "struct Screen : Object { int x = 0; };\n"
                          << snippet.code << "\n";
    const std::string command = "clang++-19 -std=c++20 -fsyntax-only -I" + (MorvaneSourceDir() / "src").string() + " "
        + source.string() + " > " + log.string() + " 2>&1";
    const int status = std::system(command.c_str());
    std::ifstream in(log);
    // The log must be read before its directory is removed.
    output.assign(std::istreambuf_iterator<char>(in), {});
    std::filesystem::remove_all(dir);
    return status == 0;
}

TEST(TaskRules, CoroutineParametersAreCheckedAtCompileTime)
{
    // The objectFirst and objectLater cases differ in position alone: a reference to an Object may
    // come first but not later.
    const Snippet snippets[] = {
        { "value", "Task<int> F(int a, std::string b) { co_return a + int(b.size()); }", true },
        { "member", "struct S : Object { Task<> F(int) { co_return; } Task<> G() const { co_return; } };", true },
        { "objectFirst", "Task<> F(Screen& s, int) { s.x = 1; co_return; }", true },
        { "reference", "Task<> F(const std::string& s) { co_return; }", false },
        { "rvalue", "Task<> F(std::string&& s) { co_return; }", false },
        { "objectLater", "Task<> F(int, Screen& s) { co_return; }", false },
        { "pointer", "Task<> F(Screen* s) { co_return; }", false },
        { "view", "#include <string_view>\nTask<> F(std::string_view s) { co_return; }", false },
        { "span", "#include <span>\nTask<> F(std::span<int> s) { co_return; }", false },
        { "lambda", "void G() { auto f = [](int) -> Task<> { co_return; }; (void)f; Task<> t = f(1); (void)t; }",
            false },
        { "notAnObject", "struct Plain { Task<> F() { co_return; } };", false },
    };
    // A few compilers at a time: each takes about half a second.
    constexpr size_t batch = 4;
    const size_t count = std::size(snippets);
    for (size_t first = 0; first < count; first += batch) {
        // A future from std::async waits for its thread when destroyed, so a batch is over before
        // the next one starts.
        std::vector<std::future<std::pair<bool, std::string>>> results;
        for (size_t i = first; i < std::min(count, first + batch); ++i)
            results.push_back(std::async(std::launch::async, [&snippet = snippets[i]] {
                std::string output;
                const bool compiled = Compiles(snippet, output);
                return std::make_pair(compiled, output);
            }));
        for (size_t i = first; i < std::min(count, first + batch); ++i) {
            const Snippet& snippet = snippets[i];
            SCOPED_TRACE(snippet.name);
            const auto [compiled, output] = results[i - first].get();
            EXPECT_EQ(compiled, snippet.compiles) << output;
            // A failed compile alone proves little, since a typo fails as well; the message must
            // come from the rule.
            if (!snippet.compiles)
                EXPECT_NE(output.find("Task coroutines"), std::string::npos) << output;
        }
    }
}

} // namespace
