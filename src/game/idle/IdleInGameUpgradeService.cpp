/*
 * Sells idle upgrades level by level: the table gives price and buff, the wallet takes the cost,
 * and the season model keeps the level. The stored level names the next row to buy, so buffs are
 * read one level lower. Some types are also copied into the in-battle model, on each upgrade or
 * all at once through ApplyLevelsToInGameModel.
 */
#include "game/idle/IdleInGameUpgradeService.h"

#include "engine/base/Rounding.h"
#include "engine/reflect/Reflect.h"
#include "game/idle/IIdleWallet.h"
#include "game/player/UserDataManager.h"
#include "game/player/idle/UserIdleSeasonModel.h"
#include "game/player/models/UserInGameModel.h"
#include "game/tables/SpecDataManager.h"
#include "game/tables/idle/SpecData_IdleInGameInfo.h"
#include "game/tables/idle/SpecData_IdleInGameUpgrade.h"

#include <algorithm>
#include <fmt/format.h>
#include <stdexcept>

namespace Morvane::Template {

IdleInGameUpgradeService::IdleInGameUpgradeService(Engine::Ref<UserDataManager> userDataManager,
    std::shared_ptr<SpecDataManager> tables, Engine::Ref<IIdleWallet> wallet)
    : _userDataManager(std::move(userDataManager))
    , _tables(std::move(tables))
    , _wallet(std::move(wallet))
{
}

bool IdleInGameUpgradeService::IsMirrored(EInGameUpgradeType type)
{
    return std::ranges::find(InGameModelTypes, type) != InGameModelTypes.end();
}

Engine::Event<EInGameUpgradeType, int>& IdleInGameUpgradeService::OnLevelChanged()
{
    return _userDataManager->UserIdleSeasonModel()->OnInGameUpgradeLevelChanged;
}

int IdleInGameUpgradeService::GetLevel(EInGameUpgradeType type) const
{
    return _userDataManager->UserIdleSeasonModel()->GetInGameUpgradeLevel(type);
}

// The comparison is strict because the last row can still be bought: with a table maximum of 10,
// level 10 is not yet the maximum and level 11 is.
bool IdleInGameUpgradeService::IsMax(EInGameUpgradeType type) const
{
    return GetLevel(type) > _tables->GetSpecData<SpecData_IdleInGameUpgrade>()->GetMaxLevel(type);
}

SpecRow<IdleInGameUpgradeData> IdleInGameUpgradeService::GetCostData(EInGameUpgradeType type) const
{
    const auto table = _tables->GetSpecData<SpecData_IdleInGameUpgrade>();
    // At the maximum the stored level has no row of its own, so the last row is returned: level 11
    // with a table maximum of 10 gives row 10.
    const int level = std::min(GetLevel(type), table->GetMaxLevel(type));
    SpecRow<IdleInGameUpgradeData> row = table->GetByTypeAndLevel(type, level);
    if (!row)
        throw std::logic_error(
            fmt::format("Idle_InGameUpgrade 시트에 {} Lv{} 행이 없음", Engine::EnumText(type), level));
    return row;
}

EIdleUpgradeResult IdleInGameUpgradeService::TryUpgrade(EInGameUpgradeType type)
{
    if (IsMax(type))
        return EIdleUpgradeResult::MaxLevel;
    // With the maximum ruled out above, the clamp in GetCostData changes nothing and this is the
    // row of the stored level.
    const SpecRow<IdleInGameUpgradeData> row = GetCostData(type);
    const std::string reason = fmt::format("IdleInGameUpgrade_{}_Lv{}", Engine::EnumText(type), row->UpgradeLevel);
    // Payment comes before any level is written, so a refused spend leaves both models as they
    // were.
    if (!_wallet->TrySpend(row->RewardIdx, row->Cost, reason))
        return EIdleUpgradeResult::NotEnoughCurrency;
    const int level = row->UpgradeLevel + 1;
    _userDataManager->UserIdleSeasonModel()->SetInGameUpgradeLevel(type, level);
    // The battle presentation reads these types from the in-battle model, so it has to follow the
    // season model at once.
    if (IsMirrored(type))
        _userDataManager->UserInGameModel()->SetUpgradeLevel(type, level);
    return EIdleUpgradeResult::Success;
}

void IdleInGameUpgradeService::ApplyLevelsToInGameModel()
{
    for (const EInGameUpgradeType type : InGameModelTypes)
        _userDataManager->UserInGameModel()->SetUpgradeLevel(type, GetLevel(type));
}

float IdleInGameUpgradeService::GetBuffRate(EInGameUpgradeType type) const
{
    const int level = GetLevel(type);
    // Level 1 means nothing has been bought. From level 2 the sum runs to the last bought row:
    // level 4 takes the buffs accumulated up to row 3.
    if (level < 2)
        return 0.0f;
    return _tables->GetSpecData<SpecData_IdleInGameUpgrade>()->GetAccumulatedBuff(type, level - 1);
}

int IdleInGameUpgradeService::GetBaseMaxSpellCount() const
{
    return _tables->GetSpecData<SpecData_IdleInGameInfo>()->datas.Handle(0)->MaxSpellCount;
}

int IdleInGameUpgradeService::GetMaxSpellCountBonus() const
{
    // The buff is a float but the bonus is a whole count; halves go to the even number, so 2.5
    // gives 2 and 3.5 gives 4.
    return Engine::RoundHalfEvenToInt(GetBuffRate(EInGameUpgradeType::UpgradeSpellCount));
}

} // namespace Morvane::Template
