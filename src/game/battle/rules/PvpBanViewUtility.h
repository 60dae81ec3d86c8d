#pragma once

#include <vector>

namespace Morvane::Template {

/// Which heroes the PvP bans took out of the match.
class PvpBanViewUtility final {
public:
    /// True only in a PvP match whose predicted frame applied its bans and lists the hero among them.
    static bool IsHeroBanned(int heroIndex);
    /// Clears the list, then adds every banned hero in entry order; nothing before the bans apply.
    static void CollectBannedHeroes(std::vector<int>& buffer);
};

} // namespace Morvane::Template
