#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace Morvane::Template {

/// A bot persona as the players see it.
struct BotProfile {
    std::string Nickname;
    int32_t Rank = 0;
    int32_t Level = 0;
};

/// The co-op match in progress against a bot partner: set by the lobby's bot fallback before the battle scene
/// loads, read by the battle, its HUD and its report, cleared when the co-op result is left.
class BotMatchSession final {
public:
    static bool IsActive() noexcept { return _isActive; }
    /// The persona as shown, when the fallback chose one.
    static const std::optional<BotProfile>& Profile() noexcept { return _profile; }
    /// The player's scripted first match.
    static bool IsFirstPlayMatch() noexcept { return _isFirstPlayMatch; }

    static void SetActive(std::optional<BotProfile> profile, bool isFirstPlayMatch)
    {
        _isActive = true;
        _profile = std::move(profile);
        _isFirstPlayMatch = isFirstPlayMatch;
    }
    /// Resets the whole bot-match state.
    static void Clear()
    {
        _isActive = false;
        _profile.reset();
        _isFirstPlayMatch = false;
    }

private:
    static inline bool _isActive = false;
    static inline std::optional<BotProfile> _profile;
    static inline bool _isFirstPlayMatch = false;
};

} // namespace Morvane::Template
