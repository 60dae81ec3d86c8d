#pragma once

#include <optional>
#include <string>

namespace Morvane::Tools {

class Driver;

/// Plays the running battle through the HUD's own buttons, as a sensible player would: heroes the menu marks as
/// ready, merges the board offers, summons while coin allows, bounties when they are ready and an upgrade when the
/// board is full. It reads only what the screen shows and taps through real hit testing. Ends when the result
/// shows (empty text), after `seconds` of game time when given (empty text), or with why it could not go on.
std::string Autoplay(Driver& driver, std::optional<double> seconds);

} // namespace Morvane::Tools
