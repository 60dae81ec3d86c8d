#include "game/scenes/StartFailure.h"

#include "engine/device/Application.h"

#include <fmt/format.h>

namespace Morvane::Template {

void EndWithStartFailure(std::string_view text)
{
    Engine::Application::ShowStartFailure(StartFailureTitle, text);
    Engine::Application::Quit();
}

void EndForDamagedContent(std::string_view what, std::string_view detail)
{
    EndWithStartFailure(
        fmt::format("The game's content is damaged: {} cannot be read ({}). Install the game again.", what, detail));
}

void EndForDamagedTemplate(std::string_view what, std::string_view key)
{
    EndForDamagedContent(what, fmt::format("the template \"{}\"", key));
}

} // namespace Morvane::Template
