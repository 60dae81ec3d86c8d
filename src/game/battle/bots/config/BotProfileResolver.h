#pragma once

#include "engine/reflect/Reflect.h"
#include "game/battle/bots/config/BotBehaviorProfile.h"
#include "game/battle/bots/config/BotProfileCollection.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace Morvane::Template {

/// The behaviour profiles and personas of bots that fill PvP lanes or cover a departed person's co-op slot.
/// Authored as the asset "BotProfileResolver" of the bot settings; profiles are named by their asset names.
struct BotProfileResolver {
    /// Spreads the lanes of one match over the PvP personas.
    static constexpr int64_t PvpSlotStride = 397;

    std::string _humanFillProfile;
    std::string _pvpBehaviorProfile;
    BotProfileCollection _pvpProfileCollection;
    FIELDS(BotProfileResolver, _humanFillProfile, _pvpBehaviorProfile, _pvpProfileCollection)

    /// For a bot covering a person's co-op slot, and the PvP fallback.
    const BotBehaviorProfile& GetProfileForHumanFill() const { return _loadedHumanFill; }
    /// The PvP profile, else the human-fill one.
    const BotBehaviorProfile& GetProfileForPvp() const { return _loadedPvp ? *_loadedPvp : _loadedHumanFill; }
    /// The persona of a PvP lane: the same slot and seed give the same persona on every client; none without
    /// personas.
    std::optional<BotProfileData> GetPvpProfileDataForSlot(int slot, int32_t matchSeed) const;

    /// The asset with its profiles loaded. Throws `std::runtime_error` when a file cannot be read.
    static BotProfileResolver LoadAsset(const std::filesystem::path& contentRoot);

    BotBehaviorProfile _loadedHumanFill;
    std::optional<BotBehaviorProfile> _loadedPvp;
};

} // namespace Morvane::Template
