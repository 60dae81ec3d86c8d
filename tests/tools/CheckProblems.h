#pragma once

#include "engine/scene/Template.h"

#include <filesystem>
#include <string>

namespace Morvane::Tools::Testing {

/// Runs `check` over the templates under `templates`, with the template library rooted there for it, and gives the
/// problems it names, one a line.
template <typename Check> std::string ProblemsOf(const std::filesystem::path& templates, Check&& check)
{
    Engine::TemplateLibrary::Clear();
    Engine::TemplateLibrary::SetRoot(templates);
    std::string problems;
    for (const std::string& problem : check(templates))
        problems += problem + "\n";
    Engine::TemplateLibrary::Clear();
    return problems;
}

} // namespace Morvane::Tools::Testing
