#pragma once

#include <string>

namespace Morvane::Tools {

class Driver;

/// Starts the real game inside the driver (`open game`): its composition root builds the game's services and first
/// scene here and adds the game's own steps (`state`, `autoplay`) to the driver. Empty on success, else why not.
std::string OpenGame(Driver& driver);

/// Shows the game's texts in the run's language on labels that name a key (`@key`) while the game is not open, and
/// serves the shipped tables, so that the gallery's pages of the game's popups, toasts and widgets read as they do in
/// the game (a daily reward's card shows its row's reward and name). Once the game is open its own texts and tables
/// stand and this does nothing.
void ShowGameContent(Driver& driver);

} // namespace Morvane::Tools
