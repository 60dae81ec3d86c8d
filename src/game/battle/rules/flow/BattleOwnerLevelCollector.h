#pragma once

#include "engine/base/Ref.h"
#include "game/backend/api/CXMatchRecords.h"
#include "game/battle/rules/stats/SlotBonusSnapshot.h"

#include <optional>
#include <vector>

namespace Morvane::Template {

class UserDataManager;
class UserHeroModel;
class UserSpellModel;

/// The levels and bonuses the local player fought with, as the match reports carry them.
class BattleOwnerLevelCollector final {
public:
    /// Every purchased hero in the model's order; nothing without a model.
    static std::optional<std::vector<CX::StageClearHeroLevelsItem>> CollectHeroLevels(
        const Engine::Ref<UserHeroModel>& model);
    /// Every stored spell entry in stored order; nothing without a model.
    static std::optional<std::vector<CX::StageClearSpellLevelsItem>> CollectSpellLevels(
        const Engine::Ref<UserSpellModel>& model);
    /// The local player's bonus snapshot (version `SlotBonusSnapshot::CurrentVersion`).
    static SlotBonusSnapshot CollectStageBonus(const Engine::Ref<UserDataManager>& userDataManager);
    /// Report items from two parallel arrays: as many as the shorter has; nothing when either is missing.
    template <typename Item, typename Make>
    static std::optional<std::vector<Item>> Pairs(
        const SlotBonusSnapshot::IntArray& first, const SlotBonusSnapshot::IntArray& second, Make make)
    {
        if (!first || !second)
            return std::nullopt;
        std::vector<Item> items;
        for (size_t i = 0; i < std::min(first->size(), second->size()); ++i)
            items.push_back(make((*first)[i], (*second)[i], i));
        return items;
    }
};

} // namespace Morvane::Template
