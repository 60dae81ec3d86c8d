#include "game/battle/bots/config/BotProfileResolver.h"

#include "engine/device/FileText.h"
#include "engine/reflect/Json.h"

#include <optional>
#include <stdexcept>

namespace Morvane::Template {

std::optional<BotProfileData> BotProfileResolver::GetPvpProfileDataForSlot(int slot, int32_t matchSeed) const
{
    const auto& personas = _pvpProfileCollection._profiles;
    if (personas.empty())
        return std::nullopt;
    const auto count = static_cast<int64_t>(personas.size());
    const int64_t index = ((static_cast<int64_t>(slot) * PvpSlotStride + matchSeed) % count + count) % count;
    return personas[static_cast<size_t>(index)];
}

BotProfileResolver BotProfileResolver::LoadAsset(const std::filesystem::path& contentRoot)
{
    const std::filesystem::path file = contentRoot / BotBehaviorProfile::ContentFolder / "BotProfileResolver.json";
    const std::optional<std::string> text = Engine::ReadFileText(file);
    if (!text)
        throw std::runtime_error("bot asset not found: " + file.filename().string());
    BotProfileResolver resolver = Engine::Json::Read<BotProfileResolver>(*text);
    if (!resolver._humanFillProfile.empty())
        resolver._loadedHumanFill = BotBehaviorProfile::LoadAsset(contentRoot, resolver._humanFillProfile);
    if (!resolver._pvpBehaviorProfile.empty())
        resolver._loadedPvp = BotBehaviorProfile::LoadAsset(contentRoot, resolver._pvpBehaviorProfile);
    return resolver;
}

} // namespace Morvane::Template
