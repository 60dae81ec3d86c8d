#pragma once

namespace Morvane::Template {

/// Which heroes the PvP bans took out of the match.
class PvpBanViewUtility final {
public:
    /// True only in a PvP match whose predicted frame applied its bans and lists the hero among them.
    static bool IsHeroBanned(int heroIndex);
};

} // namespace Morvane::Template
