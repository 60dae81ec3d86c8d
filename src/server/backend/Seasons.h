#pragma once

#include <cstdint>
#include <string>

namespace Backend {

class BackendContent;

/// One season of a board: its number (from 1) and its time span in Unix milliseconds.
struct Season {
    std::int64_t number = 0;
    std::int64_t startMs = 0;
    std::int64_t endMs = 0;
};

/// The season calendar. Stage seasons are calendar months; mission, element and PvP seasons run in fixed periods
/// from a Monday; idle seasons are weekly and close for a gap before the next one opens.
class Seasons final {
public:
    explicit Seasons(const BackendContent& content)
        : _content(content)
    {
    }

    Season Current(std::string_view kind, std::int64_t nowMs) const;
    Season Numbered(std::string_view kind, std::int64_t number) const;
    /// The element a given element season is about: "fire", "water", "electric" in turn.
    static std::string ElementOf(std::int64_t season);

    /// Idle seasons: open from their start until `IdleCloseMs`; the next opens at `endMs`.
    std::int64_t IdleCloseMs(const Season& season) const;

private:
    const BackendContent& _content;
};

} // namespace Backend
