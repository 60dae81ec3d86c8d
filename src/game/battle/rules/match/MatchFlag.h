#pragma once

#include <cstdint>

namespace Morvane::Template {

/// A process-wide flag of one kind of match that survives scene loads until cleared. Each kind derives its own
/// class (`class IdleMatchSession final : public MatchFlag<IdleMatchSession> {}`), so each has its own state.
template <typename Kind> class MatchFlag {
public:
    static bool IsActive() noexcept { return _isActive; }
    static void SetActive() noexcept { _isActive = true; }
    static void Clear() noexcept { _isActive = false; }

private:
    static inline bool _isActive = false;
};

/// A match flag that also names the dungeon table's row of the match.
template <typename Kind> class DungeonRowMatchFlag {
public:
    static bool IsActive() noexcept { return _isActive; }
    static int32_t DungeonIdx() noexcept { return _dungeonIdx; }
    static void SetActive(int32_t dungeonIdx) noexcept
    {
        _isActive = true;
        _dungeonIdx = dungeonIdx;
    }
    static void Clear() noexcept
    {
        _isActive = false;
        _dungeonIdx = 0;
    }

private:
    static inline bool _isActive = false;
    static inline int32_t _dungeonIdx = 0;
};

} // namespace Morvane::Template
