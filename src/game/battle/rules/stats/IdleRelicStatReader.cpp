#include "game/battle/rules/stats/IdleRelicStatReader.h"

#include "game/player/UserDataManager.h"
#include "game/player/idle/UserIdleSeasonModel.h"
#include "game/tables/SpecDataManager.h"
#include "game/tables/idle/SpecData_IdleRelic.h"

namespace Morvane::Template {

IdleRelicStatReader::IdleRelicStatReader(
    Engine::Ref<UserDataManager> userDataManager, std::shared_ptr<SpecDataManager> tables)
    : _userDataManager(std::move(userDataManager))
    , _tables(std::move(tables))
{
}

float IdleRelicStatReader::GetRawValue(EStatType type, int paramIndex) const
{
    if (paramIndex < 0)
        return 0.0f;
    const Engine::Ref<UserIdleSeasonModel> season = _userDataManager->UserIdleSeasonModel();
    const auto& rows = _tables->GetSpecData<SpecData_IdleRelic>()->datas;
    float sum = 0.0f;
    for (size_t i = 0; i < rows.size(); ++i) {
        const IdleRelicData& row = rows[i];
        if (row.StatType != type || static_cast<size_t>(paramIndex) >= row.BaseValue.size())
            continue;
        if (season->GetGrowthLevel(EIdleGachaCategory::Relic, row.RelicIdx) < UserIdleSeasonModel::DEFAULT_OWNED_LEVEL)
            continue;
        sum += row.BaseValue[static_cast<size_t>(paramIndex)];
    }
    return sum;
}

} // namespace Morvane::Template
