#pragma once

#include "game/battle/bots/config/BotProfileData.h"

#include <memory>
#include <optional>

namespace Morvane::Template {

class BotContext;
class SpecDataManager;

/// Fits the bot's persona to its context when its brain starts: the heroes it prefers, its play type and its VIP
/// roll. A bot covering a person's slot plays that person's heroes and no play type.
class BotProfileApplier final {
public:
    BotProfileApplier(BotContext& context, std::optional<BotProfileData> persona,
        std::shared_ptr<SpecDataManager> specManager, int botPlayerIndex);

    void BuildPreferredHeroIndices();
    void BuildPlayType();
    /// The first enabled membership entry decides, with one draw: the first of the bot's generator.
    void RollBotMembership();

    /// The bot covers a person's slot (known after `BuildPreferredHeroIndices`).
    bool IsTakeoverSlot() const { return _isTakeoverSlot; }

private:
    bool TryApplyTakeoverPool();

    BotContext& _context;
    std::optional<BotProfileData> _profileData;
    std::shared_ptr<SpecDataManager> _specManager;
    int _botPlayerIndex;
    bool _isTakeoverSlot = false;
};

} // namespace Morvane::Template
