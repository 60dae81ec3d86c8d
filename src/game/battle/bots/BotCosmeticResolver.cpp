/*
 * Fits a recorded player's five profile items to a bot, filling each slot on its own from one
 * seed. The frame, title and affixes get a seed of their own through Mix, and every slot passes
 * through Sanitize, which keeps the recorded index, replaces it or returns 0. Prefix and suffix
 * take one more step, where that 0 becomes the default of their type. Nothing is stored between
 * calls.
 */
#include "game/battle/bots/BotCosmeticResolver.h"

#include "game/tables/profile/SpecData_UserProfile.h"

namespace Morvane::Template {

namespace {

/// Seed arithmetic wraps in 32 bits.
int32_t Mix(int32_t seed, uint32_t factor, uint32_t offset)
{
    // Unsigned arithmetic keeps overflow defined. The result may be negative, which the modulo in
    // Sanitize allows for.
    return static_cast<int32_t>(static_cast<uint32_t>(seed) * factor + offset);
}

} // namespace

BotCosmeticSet BotCosmeticResolver::Resolve(const std::shared_ptr<SpecData_UserProfile>& table,
    const std::optional<CX::StageGetBotScriptResponse_Owner>& owner, int32_t seed)
{
    BotCosmeticSet set;
    set.ProfileIdx = Sanitize(table, EProfileType::Profile, owner ? owner->profile : 0, seed);
    set.FrameIdx = Sanitize(table, EProfileType::Frame, owner ? owner->profile_frame : 0, Mix(seed, 31, 7));
    set.TitleIdx = Sanitize(table, EProfileType::Title, owner ? owner->title : 0, Mix(seed, 17, 3));
    set.NamePrefixIdx = SanitizeAffix(table, EProfileType::Prefix, owner ? owner->prefix : 0, Mix(seed, 13, 5));
    set.NameSuffixIdx = SanitizeAffix(table, EProfileType::Suffix, owner ? owner->suffix : 0, Mix(seed, 19, 11));
    return set;
}

int32_t BotCosmeticResolver::GetDefaultIndex(const std::shared_ptr<SpecData_UserProfile>& table, EProfileType type)
{
    const auto row = table ? table->GetDefaultByType(type) : SpecRow<UserProfileData> {};
    return row ? row->ProfileIndex : 0;
}

int32_t BotCosmeticResolver::Sanitize(
    const std::shared_ptr<SpecData_UserProfile>& table, EProfileType type, int64_t index, int32_t seed)
{
    if (index < 1 || index > INT32_MAX)
        return 0;
    const int32_t asked = static_cast<int32_t>(index);
    if (!table)
        return asked;
    const auto row = table->GetByProfileIndex(asked);
    // A hidden item is kept when it was the recorded one; hidden items are barred only from the
    // replacements below.
    if (row && !row->IsServerReward)
        return asked;
    std::vector<int32_t> normal;
    for (const auto& candidate : table->GetListByType(type))
        if (!candidate->IsServerReward && !candidate->IsHidden)
            normal.push_back(candidate->ProfileIndex);
    if (normal.empty())
        return asked;
    const int32_t count = static_cast<int32_t>(normal.size());
    // Adding count keeps the position from going negative: seed -7 with 3 items gives -1, then 2,
    // so position 2 is taken.
    return normal[static_cast<size_t>(((seed % count) + count) % count)];
}

int32_t BotCosmeticResolver::SanitizeAffix(
    const std::shared_ptr<SpecData_UserProfile>& table, EProfileType type, int64_t index, int32_t seed)
{
    const int32_t sanitized = Sanitize(table, type, index, seed);
    return sanitized >= 1 ? sanitized : GetDefaultIndex(table, type);
}

} // namespace Morvane::Template
