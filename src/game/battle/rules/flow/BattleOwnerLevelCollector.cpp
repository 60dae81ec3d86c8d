#include "game/battle/rules/flow/BattleOwnerLevelCollector.h"

#include "game/battle/rules/stats/SlotBonusSnapshotCollector.h"
#include "game/player/hero/UserHeroModel.h"
#include "game/player/spell/UserSpellModel.h"

namespace Morvane::Template {

std::optional<std::vector<CX::StageClearHeroLevelsItem>> BattleOwnerLevelCollector::CollectHeroLevels(
    const Engine::Ref<UserHeroModel>& model)
{
    if (!model)
        return std::nullopt;
    std::vector<CX::StageClearHeroLevelsItem> items;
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
    for (const UserSpellData& spell : model->GetSpellDataList())
        items.push_back({ spell._spellIndex, spell._spellLevel });
    return items;
}

SlotBonusSnapshot BattleOwnerLevelCollector::CollectStageBonus(const Engine::Ref<UserDataManager>& userDataManager)
{
    return SlotBonusSnapshotCollector().Collect(userDataManager);
}

} // namespace Morvane::Template
