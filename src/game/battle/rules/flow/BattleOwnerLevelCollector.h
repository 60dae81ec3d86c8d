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

/// The local player's bonuses as a match report carries them. A list the snapshot has no array for stays absent.
struct StageClearBonusPayload {
    int64_t SnapshotVersion = 1;
    std::optional<std::vector<CX::StageClearHeroTraitsItem>> HeroTraits;
    std::optional<std::vector<CX::StageClearRelicLevelsItem>> RelicLevels;
    std::optional<std::vector<CX::StageClearAwakeningLevelsItem>> AwakeningLevels;
    std::optional<std::vector<CX::StageClearCommanderSkinsItem>> CommanderSkins;
    std::optional<std::vector<CX::StageClearHeroSkinsItem>> HeroSkins;

    /// Writes the lists and the version into a stage or PvP report body.
    template <typename Request> void ApplyTo(Request& request) const
    {
        request.snapshot_version = SnapshotVersion;
        request.heroTraits = HeroTraits;
        request.relicLevels = RelicLevels;
        request.awakeningLevels = AwakeningLevels;
        request.commanderSkins = CommanderSkins;
        request.heroSkins = HeroSkins;
    }
};
/// The PvP report's items have the stage report's shape.
using PvpClearBonusPayload = StageClearBonusPayload;

/// The levels and bonuses the local player fought with, as the match reports carry them.
class BattleOwnerLevelCollector final {
public:
    /// Every purchased hero in the model's order; nothing without a model.
    static std::optional<std::vector<CX::StageClearHeroLevelsItem>> CollectHeroLevels(
        const Engine::Ref<UserHeroModel>& model);
    /// Every stored spell entry in stored order; nothing without a model.
    static std::optional<std::vector<CX::StageClearSpellLevelsItem>> CollectSpellLevels(
        const Engine::Ref<UserSpellModel>& model);
    static std::optional<std::vector<CX::PvpClearHeroLevelsItem>> CollectPvpHeroLevels(
        const Engine::Ref<UserHeroModel>& model)
    {
        return CollectHeroLevels(model);
    }
    static std::optional<std::vector<CX::PvpClearSpellLevelsItem>> CollectPvpSpellLevels(
        const Engine::Ref<UserSpellModel>& model)
    {
        return CollectSpellLevels(model);
    }
    /// The local player's bonus snapshot as report lists; without a data manager, every list absent.
    static StageClearBonusPayload CollectStageBonus(const Engine::Ref<UserDataManager>& userDataManager);
    static PvpClearBonusPayload CollectPvpBonus(const Engine::Ref<UserDataManager>& userDataManager)
    {
        return CollectStageBonus(userDataManager);
    }
    /// The list builder of a snapshot: what `CollectStageBonus` fills from the collected snapshot.
    static StageClearBonusPayload ToPayload(
        const SlotBonusSnapshot& bonus, const Engine::Ref<UserDataManager>& userDataManager);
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
