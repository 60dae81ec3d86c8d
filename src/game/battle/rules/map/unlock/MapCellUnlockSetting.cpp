/*
 * Looks up a round's entry, clamped to the list: with three entries, round 5 gives index 2 and
 * round -1 index 0.
 */
#include "game/battle/rules/map/unlock/MapCellUnlockSetting.h"

#include <algorithm>
#include <stdexcept>

namespace Morvane::Template {

const UnlockEntry& MapCellUnlockSetting::GetEntry(int round) const
{
    if (_entries.empty())
        throw std::logic_error("MapCellUnlockSetting에 해금 회차 데이터가 없습니다.");
    return _entries[size_t(std::clamp(round, 0, int(_entries.size()) - 1))];
}

} // namespace Morvane::Template
