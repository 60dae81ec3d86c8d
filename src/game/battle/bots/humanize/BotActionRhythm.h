#pragma once

#include "game/battle/bots/config/BotRhythmProfile.h"

#include <memory>

namespace Morvane::Template {

class BotContext;
class IBotDecision;
class SpecDataManager;
struct BotBehaviorProfile;
struct BotTickResult;

/// Human-like pacing in place of the fixed decision interval: bursts of a few actions at short pauses ending in a
/// rest, rapid streaks of spell summons while the coin covers them, and a quick pace right after a life was lost.
/// All draws come from the bot's own generator.
class BotActionRhythm final {
public:
    BotActionRhythm(std::shared_ptr<BotRhythmProfile> rhythm, const BotBehaviorProfile& behavior,
        std::shared_ptr<SpecDataManager> specManager);

    /// Seconds until the next decision tick.
    float NextDelay(BotContext& context, const BotTickResult& result);

private:
    bool IsCrisis(const BotContext& context) const;
    static float Pick(BotContext& context, BotRhythmProfile::FloatRange range);
    static int PickCount(BotContext& context, BotRhythmProfile::IntRange range);
    bool TryContinueRapid(BotContext& context, const IBotDecision* executed);
    bool HasRapidCoin(const BotContext& context) const;
    float ConsumeBurst(BotContext& context, int executedCount, float multiplier);

    std::shared_ptr<BotRhythmProfile> _rhythm;
    const BotBehaviorProfile& _behavior;
    std::shared_ptr<SpecDataManager> _specManager;
    int _burstLeft = 0;
    int _rapidLeft = 0;
};

} // namespace Morvane::Template
