#pragma once

#include <string>
#include <vector>

namespace Morvane::Template {

/// The captains, heroes and enemies of the verified frame as developer lines, for watching a bot play.
class BotEntityDumper final {
public:
    /// Empty without a verified frame.
    static std::vector<std::string> Dump(int botPlayerIndex);
};

} // namespace Morvane::Template
