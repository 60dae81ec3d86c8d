#include "drive/GameEntry.h"

namespace Morvane::Tools {

std::string OpenGame(Driver&)
{
    // The game's start-up has no composition root yet; it goes here once it has.
    return "not available: the game cannot be started yet";
}

} // namespace Morvane::Tools
