#pragma once

#include "game/battle/rules/stats/SlotBonusSnapshot.h"

#include <memory>

namespace Morvane::Template {

class BotRandom;
class SpecDataManager;
struct BotProfileData;
struct LevelRangeEntry;

/// Relic, awakening, trait and captain-skin bonuses for a persona with no recorded player behind it, drawn within
/// the ranges of its level. The draws come in a fixed order, so one seed always gives one snapshot.
class BotBonusGenerator final {
public:
    static constexpr int FALLBACK_TRAIT_SLOT_COUNT = 5;

    /// Ranges are inclusive; a range whose minimum lies above its maximum gives its minimum.
    static SlotBonusSnapshot Generate(const LevelRangeEntry& curve, const BotProfileData* persona,
        const std::shared_ptr<SpecDataManager>& specs, BotRandom& random);
};

} // namespace Morvane::Template
