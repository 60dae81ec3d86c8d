#pragma once

#include "game/tables/enums/ESpellElement.h"

#include <optional>
#include <string>

namespace Morvane::Tools {

class Driver;

/// Plays the running battle through the HUD's own buttons, as a sensible player would: heroes the menu marks as
/// ready, merges the board offers (but for the copies that a hero of Rares it owns takes, while there is room for
/// it and for at most four waves, and, while there is room and it has summoned no hero yet, those of the recipe of
/// Commons and Uncommons that one more summon may complete, for which it looks over the hero menu before its first
/// merge), summons while coin allows, bounties when they are ready and the upgrades of the upgrade menu when they
/// pay (once the board is built, never at the cost of the next summon, and the one that adds the most for its
/// price); its stones go into the gamble, once the board has been full into the highest grade they
/// pay a few successes of; a full board with nothing to merge makes room for the next summon or gamble by selling
/// its cheapest copy; it opens the board's locked cell once its heroes need the room, and drags a hero that a boss's
/// bomb marks away from the heroes around it. It plays on only what the screen shows and taps through real hit
/// testing.
/// While its captain reaches no enemy on the screen (a boss stunned where it came onto the lane stands beyond the first
/// cell's reach) it drags the captain to the cell that reaches the most enemy hit points, onto a hero's cell changing
/// places with it, and back to the first cell once the enemies are where that reaches half as many more again; it
/// looks every few seconds and leaves a moved captain a while. A duel's captain stays where it stands.
/// Ends when the result shows, or in a duel when the player's lane has fallen and the watching shows (empty
/// text), after `seconds` of game time when given (empty text), or with why it could not go on.
/// Then it prints what it did, with the coin and magic stones it left unspent, and what the match was like beyond the
/// wave it reached, as the simulation counted it: the lives after waves 20, 40 and 60 and the first wave that took
/// one, how long each boss wave's boss stood, what was left of the last boss, the damage the player and the others
/// dealt, the player's spells at the end and each of the player's heroes' kills. A duel's lives and bosses are the
/// player's lane's, its lives told after waves 10, 20 and 30, with the wave the lane fell in, its place and the
/// rivals' attacks it took.
/// With `only` an element, the player builds on that element alone: only its spells are merged, a spell of another
/// element at Rare or better (what merges and gambles bring of any element) is sold at once, and a full board makes
/// room for the next summon by selling a lower one of another element first, all through the board's sell button;
/// its merges wait until the board holds half its room, as a merge gives the next grade of any element, and it sees
/// what a summon, gamble or merge brought land on the board (and sells it) before the next one.
/// Without `fieldHeroes`, the player summons no hero and plays on spells alone: a board that its spells' sale leaves
/// with nothing to stop the enemies.
std::string Autoplay(Driver& driver, std::optional<double> seconds,
    Template::ESpellElement only = Template::ESpellElement::None, bool fieldHeroes = true);

} // namespace Morvane::Tools
