/*
 * Gives a PvP slot a persona determined by slot, match seed and persona list, and loads the
 * resolver with the behaviour profiles it names.
 */
#include "game/battle/bots/config/BotProfileResolver.h"

#include "game/battle/bots/config/BotAssetFile.h"

#include <optional>

namespace Morvane::Template {

std::optional<BotProfileData> BotProfileResolver::GetPvpProfileDataForSlot(int slot, int32_t matchSeed) const
{
    const auto& personas = _pvpProfileCollection._profiles;
    if (personas.empty())
        return std::nullopt;
    const auto count = static_cast<int64_t>(personas.size());
    // A negative seed can make the first remainder negative, so count is added and the remainder
    // taken again: a sum of -7 with 5 personas gives -2, then 3. Widening the slot first makes the
    // product 64-bit.
    const int64_t index = ((static_cast<int64_t>(slot) * PvpSlotStride + matchSeed) % count + count) % count;
    return personas[static_cast<size_t>(index)];
}

BotProfileResolver BotProfileResolver::LoadAsset(const std::filesystem::path& contentRoot)
{
    BotProfileResolver resolver
        = ReadBotAsset<BotProfileResolver>(contentRoot / BotBehaviorProfile::ContentFolder / "BotProfileResolver.json");
    if (!resolver._humanFillProfile.empty())
        resolver._loadedHumanFill = BotBehaviorProfile::LoadAsset(contentRoot, resolver._humanFillProfile);
    if (!resolver._pvpBehaviorProfile.empty())
        resolver._loadedPvp = BotBehaviorProfile::LoadAsset(contentRoot, resolver._pvpBehaviorProfile);
    return resolver;
}

} // namespace Morvane::Template
