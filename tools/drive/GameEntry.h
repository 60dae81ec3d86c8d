#pragma once

#include <string>

namespace Morvane::Tools {

class Driver;

/// Starts the real game inside the driver (`open game`): its composition root builds the game's services and first
/// scene here and adds the game's own steps (`state`, `autoplay`) to the driver. Empty on success, else why not.
std::string OpenGame(Driver& driver);

} // namespace Morvane::Tools
