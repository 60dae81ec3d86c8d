/*
 * Gathers the player's hero and spell levels and slot bonuses into the items of a stage report.
 * The level collectors read their models directly, while `CollectStageBonus` takes a snapshot
 * first and lets `ToPayload` reshape its parallel arrays into one item per position. Nothing is
 * stored between calls.
 */
#include "game/battle/rules/flow/BattleOwnerLevelCollector.h"

#include "game/battle/rules/stats/SlotBonusSnapshotCollector.h"
#include "game/player/UserDataManager.h"
#include "game/player/hero/UserHeroModel.h"
#include "game/player/hero/UserHeroSkinModel.h"
#include "game/player/spell/UserSpellModel.h"

namespace Morvane::Template {

std::optional<std::vector<CX::StageClearHeroLevelsItem>> BattleOwnerLevelCollector::CollectHeroLevels(
    const Engine::Ref<UserHeroModel>& model)
{
    // A missing model gives no list; a model without purchased heroes gives an empty one, so the
    // two cases stay distinct.
    if (!model)
        return std::nullopt;
    std::vector<CX::StageClearHeroLevelsItem> items;
    // Heroes that are not purchased are left out, whatever level they hold.
    for (const UserHeroData& hero : model->GetHeroDataList())
        if (hero._isPurchased)
            items.push_back({ hero._heroIndex, hero._heroLevel });
    return items;
}

std::optional<std::vector<CX::StageClearSpellLevelsItem>> BattleOwnerLevelCollector::CollectSpellLevels(
    const Engine::Ref<UserSpellModel>& model)
{
    if (!model)
        return std::nullopt;
    std::vector<CX::StageClearSpellLevelsItem> items;
    // Unlike heroes, spells are reported without a filter.
    for (const UserSpellData& spell : model->GetSpellDataList())
        items.push_back({ spell._spellIndex, spell._spellLevel });
    return items;
}

StageClearBonusPayload BattleOwnerLevelCollector::CollectStageBonus(const Engine::Ref<UserDataManager>& userDataManager)
{
    if (!userDataManager)
        return {};
    return ToPayload(SlotBonusSnapshotCollector().Collect(userDataManager), userDataManager);
}

StageClearBonusPayload BattleOwnerLevelCollector::ToPayload(
    const SlotBonusSnapshot& bonus, const Engine::Ref<UserDataManager>& userDataManager)
{
    StageClearBonusPayload payload;
    // Traits need all four arrays, as one item takes a value from each; if one is absent,
    // `HeroTraits` stays unset.
    if (bonus.TraitHeroIndices && bonus.TraitSlotIndices && bonus.TraitIndices && bonus.TraitSlotLevels) {
        std::vector<CX::StageClearHeroTraitsItem> traits;
        // The shortest array sets the count, so lengths of 3, 3, 2 and 3 give two items and no
        // index runs past an end.
        const size_t count = std::min({ bonus.TraitHeroIndices->size(), bonus.TraitSlotIndices->size(),
            bonus.TraitIndices->size(), bonus.TraitSlotLevels->size() });
        for (size_t i = 0; i < count; ++i)
            traits.push_back({ (*bonus.TraitHeroIndices)[i], (*bonus.TraitSlotIndices)[i], (*bonus.TraitIndices)[i],
                (*bonus.TraitSlotLevels)[i] });
        payload.HeroTraits = std::move(traits);
    }
    // Both values are passed on in order; the unnamed third argument is not used.
    const auto idLevel
        = [](int32_t first, int32_t second, size_t) { return CX::StageClearRelicLevelsItem { first, second }; };
    payload.RelicLevels = Pairs<CX::StageClearRelicLevelsItem>(bonus.RelicIndices, bonus.RelicLevels, idLevel);
    payload.AwakeningLevels = Pairs<CX::StageClearAwakeningLevelsItem>(bonus.AwakeningTypes, bonus.AwakeningLevels,
        [](int32_t type, int32_t level, size_t) { return CX::StageClearAwakeningLevelsItem { type, level }; });
    payload.CommanderSkins
        = Pairs<CX::StageClearCommanderSkinsItem>(bonus.CommanderSkinIndices, bonus.CommanderSkinLevels, idLevel);
    // The snapshot decides which skins are listed, and the skin model only adds the equipped flag.
    // Without that model the owned skins are still reported, each as not equipped.
    if (bonus.OwnedHeroSkinIndices) {
        const auto heroSkins
            = userDataManager ? userDataManager->UserHeroSkinModel() : Engine::Ref<UserHeroSkinModel>();
        std::vector<CX::StageClearHeroSkinsItem> items;
        for (const int32_t skin : *bonus.OwnedHeroSkinIndices)
            items.push_back({ skin, heroSkins && heroSkins->IsEquipped(skin) });
        payload.HeroSkins = std::move(items);
    }
    return payload;
}

} // namespace Morvane::Template
