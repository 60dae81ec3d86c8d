#pragma once

#include <cstdint>

namespace Morvane::Template {

/// The floor a dungeon was entered at, kept across the battle so that the dungeon's entry popup can show the
/// progress from there when the player comes back.
class DungeonEntryRecord final {
public:
    static bool HasRecord() noexcept { return _hasRecord; }
    static int32_t DungeonIdx() noexcept { return _dungeonIdx; }
    static int32_t StageAtEntry() noexcept { return _stageAtEntry; }

    static void Record(int32_t dungeonIdx, int32_t stageAtEntry) noexcept
    {
        _hasRecord = true;
        _dungeonIdx = dungeonIdx;
        _stageAtEntry = stageAtEntry;
    }
    static void Clear() noexcept
    {
        _hasRecord = false;
        _dungeonIdx = 0;
        _stageAtEntry = 0;
    }

private:
    static inline bool _hasRecord = false;
    static inline int32_t _dungeonIdx = 0;
    static inline int32_t _stageAtEntry = 0;
};

} // namespace Morvane::Template
