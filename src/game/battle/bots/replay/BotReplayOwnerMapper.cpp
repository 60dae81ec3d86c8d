/*
 * Turns owner records of three wire types into one kind of owner object through a single template,
 * so the public entry points differ only in the type they accept. The template first refuses an
 * owner without a nickname, then creates the data with its bonus snapshot, and last fills the
 * arrays of both from the wire lists. Arrays filled together are parallel: position i in each
 * comes from the same wire item.
 */
#include "game/battle/bots/replay/BotReplayOwnerMapper.h"

namespace Morvane::Template {

namespace {

// Wire numbers are 64-bit; the client keeps their low 32 bits.
int32_t Low(int64_t value)
{
    // A value beyond 32 bits wraps instead of being clamped: 4294967301 becomes 5.
    return static_cast<int32_t>(value);
}

} // namespace

// The callers that instantiate this stand below it in the same source file, so the definition can
// stay out of the header.
template <typename Owner>
std::shared_ptr<BotReplayOwnerData> BotReplayOwnerMapper::Map(const std::optional<Owner>& owner)
{
    if (!owner || owner->nick_name.empty())
        return nullptr;
    auto data = CreateData(owner->nick_name, Low(owner->level), Low(owner->skin));
    const auto idx = [](const auto& item) { return item.idx; };
    const auto level = [](const auto& item) { return item.level; };
    FillPairs(owner->hero_levels, idx, level, data->HeroIndices, data->HeroLevels);
    FillPairs(owner->spell_levels, idx, level, data->SpellIndices, data->SpellLevels);
    // Refers to the snapshot that the new owner already holds; the fills below write through it,
    // so Bonus must not be replaced in between.
    SlotBonusSnapshot& bonus = *data->Bonus;
    FillPairs(owner->relic_levels, idx, level, bonus.RelicIndices, bonus.RelicLevels);
    // Awakenings are keyed by their type, where the lists around them use idx.
    FillPairs(
        owner->awakening_levels, [](const auto& item) { return item.type; }, level, bonus.AwakeningTypes,
        bonus.AwakeningLevels);
    FillPairs(owner->commander_skins, idx, level, bonus.CommanderSkinIndices, bonus.CommanderSkinLevels);
    // Every owned skin counts, worn or not.
    bonus.OwnedHeroSkinIndices = ToArray(owner->hero_skins, idx);
    FillTraits(
        owner->hero_traits, [](const auto& item) { return item.heroIdx; }, [](const auto& item) { return item.slot; },
        [](const auto& item) { return item.traitIdx; }, level, bonus);
    return data;
}

std::shared_ptr<BotReplayOwnerData> BotReplayOwnerMapper::FromStage(
    const std::optional<CX::StageGetBotScriptResponse_Owner>& owner)
{
    return Map(owner);
}

std::shared_ptr<BotReplayOwnerData> BotReplayOwnerMapper::FromPvp(
    const std::optional<CX::PvpGetBotScriptResponse_ScriptsItem_Owner>& owner)
{
    return Map(owner);
}

std::shared_ptr<BotReplayOwnerData> BotReplayOwnerMapper::FromPvpLookup(
    const std::optional<CX::PvpGetBotScriptByIdsResponse_ScriptsItem_Owner>& owner)
{
    return Map(owner);
}

std::shared_ptr<BotReplayOwnerData> BotReplayOwnerMapper::CreateData(
    std::string nickname, int32_t level, int32_t equippedCommanderSkinIdx)
{
    auto data = std::make_shared<BotReplayOwnerData>();
    data->Nickname = std::move(nickname);
    data->Level = level;
    // Bonus can be dereferenced unchecked because the member initializer gives every new owner a
    // snapshot.
    data->Bonus->EquippedCommanderSkinIdx = equippedCommanderSkinIdx;
    return data;
}

} // namespace Morvane::Template
