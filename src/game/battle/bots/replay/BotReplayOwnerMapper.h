#pragma once

#include "game/backend/api/CXMatchRecords.h"
#include "game/battle/bots/replay/BotReplayOwnerData.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Morvane::Template {

/// Copies the owner record of a bot script answer (stage, PvP, or PvP by ids) into a `BotReplayOwnerData`. Numbers
/// keep their low 32 bits, lists their order and length; an absent list leaves its arrays absent.
class BotReplayOwnerMapper final {
public:
    /// Nothing for an absent owner or one without a nickname.
    static std::shared_ptr<BotReplayOwnerData> FromStage(
        const std::optional<CX::StageGetBotScriptResponse_Owner>& owner);
    static std::shared_ptr<BotReplayOwnerData> FromPvp(
        const std::optional<CX::PvpGetBotScriptResponse_ScriptsItem_Owner>& owner);
    static std::shared_ptr<BotReplayOwnerData> FromPvpLookup(
        const std::optional<CX::PvpGetBotScriptByIdsResponse_ScriptsItem_Owner>& owner);
    /// An owner with a fresh bonus snapshot that wears the given commander skin.
    static std::shared_ptr<BotReplayOwnerData> CreateData(
        std::string nickname, int32_t level, int32_t equippedCommanderSkinIdx);

    template <typename Item, typename Key, typename Value>
    static void FillPairs(const std::optional<std::vector<Item>>& items, Key key, Value value,
        BotReplayOwnerData::IntArray& keys, BotReplayOwnerData::IntArray& values)
    {
        keys = ToArray(items, key);
        values = ToArray(items, value);
    }
    template <typename Item, typename Select>
    static BotReplayOwnerData::IntArray ToArray(const std::optional<std::vector<Item>>& items, Select select)
    {
        if (!items)
            return std::nullopt;
        std::vector<int32_t> array;
        array.reserve(items->size());
        for (const Item& item : *items)
            array.push_back(static_cast<int32_t>(select(item)));
        return array;
    }
    template <typename Item, typename HeroIdx, typename Slot, typename TraitIdx, typename Level>
    static void FillTraits(const std::optional<std::vector<Item>>& items, HeroIdx heroIdx, Slot slot, TraitIdx traitIdx,
        Level level, SlotBonusSnapshot& bonus)
    {
        bonus.TraitHeroIndices = ToArray(items, heroIdx);
        bonus.TraitSlotIndices = ToArray(items, slot);
        bonus.TraitIndices = ToArray(items, traitIdx);
        bonus.TraitSlotLevels = ToArray(items, level);
    }

private:
    template <typename Owner> static std::shared_ptr<BotReplayOwnerData> Map(const std::optional<Owner>& owner);
};

} // namespace Morvane::Template
