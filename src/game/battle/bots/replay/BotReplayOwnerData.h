#pragma once

#include "game/battle/rules/stats/SlotBonusSnapshot.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Morvane::Template {

/// The loadout of the player whose recorded match a bot replays: nickname, level, hero and spell levels and the
/// bonuses. Filled once by `BotReplayOwnerMapper`, then only read. An array the backend did not send stays absent.
class BotReplayOwnerData final {
public:
    using IntArray = SlotBonusSnapshot::IntArray;

    std::string Nickname;
    int32_t Level = 0;
    IntArray HeroIndices;
    IntArray HeroLevels;
    IntArray SpellIndices;
    IntArray SpellLevels;
    /// Shared with the profiles built from this owner.
    std::shared_ptr<SlotBonusSnapshot> Bonus = std::make_shared<SlotBonusSnapshot>();

    /// The owner, the levels pair by pair and the bonuses, over several lines, for the bot log.
    std::string ToDetailLog() const;
};

} // namespace Morvane::Template
