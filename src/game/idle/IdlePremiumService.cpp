/*
 * Decides whether the idle premium is active and supplies its benefits from the first idle info
 * row. Each benefit getter asks IsActive first, which finds the product in the shop table and
 * checks its purchases against the season's start. Nothing is cached, so a purchase or a new
 * season shows at the next call.
 */
#include "game/idle/IdlePremiumService.h"

#include "game/player/UserDataManager.h"
#include "game/player/idle/UserIdleSeasonModel.h"
#include "game/player/shop/UserIapPurchaseModel.h"
#include "game/tables/SpecDataManager.h"
#include "game/tables/idle/SpecData_IdleInGameInfo.h"
#include "game/tables/idle/SpecData_IdleShop.h"

#include <stdexcept>
#include <string>

namespace Morvane::Template {

IdlePremiumService::IdlePremiumService(
    Engine::Ref<UserDataManager> userDataManager, std::shared_ptr<SpecDataManager> tables)
    : _userDataManager(std::move(userDataManager))
    , _tables(std::move(tables))
{
}

Engine::Event<int>& IdlePremiumService::OnPurchaseChanged()
{
    return _userDataManager->UserIapPurchaseModel()->OnPurchaseCountChanged;
}

// The first Premium row wins. Without one this throws, and so do IsActive and all three benefit
// getters, even for a player who bought nothing.
int IdlePremiumService::PremiumProductIdx() const
{
    const auto& rows = _tables->GetSpecData<SpecData_IdleShop>()->datas;
    for (size_t i = 0; i < rows.size(); ++i)
        if (rows[i].ShopCategory == EIdleShopCategory::Premium)
            return rows[i].ProductIdx;
    throw std::logic_error("Idle_Shop에 Premium 행이 없음 - 시트 확인 필요");
}

bool IdlePremiumService::IsActive() const
{
    const int productIdx = PremiumProductIdx();
    const Engine::DateTime& seasonStart = _userDataManager->UserIdleSeasonModel()->SeasonStartUtc();
    return _userDataManager->UserIapPurchaseModel()->HasPurchaseSince(productIdx, seasonStart);
}

int IdlePremiumService::RequirePositive(int value, std::string_view column)
{
    if (value <= 0)
        throw std::logic_error("Idle_InGameInfo." + std::string(column) + " 값이 0 이하 - 시트 컬럼 확인 필요");
    return value;
}

// Without the premium the neutral rate is 1, while the two additive benefits fall back to 0. The
// info row is read only when active, so a bad column throws for premium players alone.
int IdlePremiumService::IdleSpeedRate() const
{
    if (!IsActive())
        return NO_BENEFIT_RATE;
    const auto info = _tables->GetSpecData<SpecData_IdleInGameInfo>()->datas.Handle(0);
    return RequirePositive(info->Premium_IdleSpeedRate, "Premium_IdleSpeedRate");
}

int IdlePremiumService::QuickPatrolAddCount() const
{
    if (!IsActive())
        return NO_BENEFIT_ADD;
    const auto info = _tables->GetSpecData<SpecData_IdleInGameInfo>()->datas.Handle(0);
    return RequirePositive(info->Premium_QuickPatrolAddCount, "Premium_QuickPatrolAddCount");
}

int IdlePremiumService::PatrolAddMinutes() const
{
    if (!IsActive())
        return NO_BENEFIT_ADD;
    const auto info = _tables->GetSpecData<SpecData_IdleInGameInfo>()->datas.Handle(0);
    return RequirePositive(info->Premium_PatrolAddMinutes, "Premium_PatrolAddMinutes");
}

} // namespace Morvane::Template
