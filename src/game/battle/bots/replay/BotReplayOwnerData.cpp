/*
 * Builds the log text of a replayed owner: a header, the hero and spell levels as index and level
 * pairs, then the text of the bonus snapshot.
 */
#include "game/battle/bots/replay/BotReplayOwnerData.h"

#include <algorithm>
#include <fmt/format.h>

namespace Morvane::Template {

namespace {

void AppendPairs(std::string& text, std::string_view label, const BotReplayOwnerData::IntArray& indices,
    const BotReplayOwnerData::IntArray& levels)
{
    text += fmt::format("\n{}({}): ", label, indices ? indices->size() : 0);
    // The count is already written by now, so indices without levels still show their number, and
    // absent indices show 0.
    if (!indices || !levels)
        return;
    // Lists of unequal length are cut to the shorter: indices 3, 7, 9 with levels 5, 2 print
    // 3:Lv5, 7:Lv2 after a count of 3.
    const size_t count = std::min(indices->size(), levels->size());
    for (size_t i = 0; i < count; ++i)
        text += fmt::format("{}{}:Lv{}", i == 0 ? "" : ", ", (*indices)[i], (*levels)[i]);
}

} // namespace

std::string BotReplayOwnerData::ToDetailLog() const
{
    std::string text = fmt::format("owner='{}' Lv.{}", Nickname, Level);
    AppendPairs(text, "영웅레벨", HeroIndices, HeroLevels);
    AppendPairs(text, "마법레벨", SpellIndices, SpellLevels);
    text += "\n";
    text += Bonus ? Bonus->ToDetailLog() : std::string();
    return text;
}

} // namespace Morvane::Template
