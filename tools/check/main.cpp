#include "check/ContentCheck.h"
#include "engine/base/Log.h"

#include <CLI/CLI.hpp>
#include <cstdio>

// morvane-check [--content DIR]: reads all content and prints one line per problem; exits 1 when there is any.
int main(int argc, char** argv)
{
    CLI::App app { "Checks the game's content: templates, texts, sprites, sounds and tables." };
    std::string content = "content";
    app.add_option("--content", content, "the content folder")->capture_default_str();
    CLI11_PARSE(app, argc, argv);

    // Problems are printed once, below; the loaders' own log lines would repeat them.
    Engine::Log::AddSink([](Engine::Log::Level, std::string_view, std::string_view) { });
    const std::vector<std::string> problems = Morvane::Tools::ContentCheck(content).Run();
    for (const std::string& problem : problems)
        std::printf("%s\n", problem.c_str());
    if (problems.empty())
        std::printf("content is sound\n");
    else
        std::printf("%zu problems\n", problems.size());
    return problems.empty() ? 0 : 1;
}
