#include "game/scenes/StartFailure.h"

#include "engine/device/Application.h"

#include <fmt/format.h>

namespace Morvane::Template {

void EndForDamagedTemplate(std::string_view what, std::string_view key)
{
    Engine::Application::ShowStartFailure(StartFailureTitle,
        fmt::format("The game's content is damaged: {} (the template \"{}\") cannot be read. Install the game again.",
            what, key));
    Engine::Application::Quit();
}

} // namespace Morvane::Template
