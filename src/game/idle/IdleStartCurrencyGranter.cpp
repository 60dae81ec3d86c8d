/*
 * Pays the start coins and gems once, guarded by a flag in the player's idle season model.
 */
#include "game/idle/IdleStartCurrencyGranter.h"

#include "game/idle/IdleWallet.h"
#include "game/player/UserDataManager.h"
#include "game/player/idle/UserIdleSeasonModel.h"
#include "game/tables/SpecDataManager.h"
#include "game/tables/idle/SpecData_IdleInGameInfo.h"

namespace Morvane::Template {

IdleStartCurrencyGranter::IdleStartCurrencyGranter(Engine::Ref<UserDataManager> userDataManager,
    std::shared_ptr<SpecDataManager> tables, Engine::Ref<IIdleWallet> wallet)
    : _userDataManager(std::move(userDataManager))
    , _tables(std::move(tables))
    , _wallet(std::move(wallet))
{
}

bool IdleStartCurrencyGranter::GrantIfNeeded()
{
    const Engine::Ref<UserIdleSeasonModel> season = _userDataManager->UserIdleSeasonModel();
    if (season->IsStartCurrencyGranted())
        return false;
    // Read before the first payment, so a missing row stops the grant with nothing paid and the
    // flag unset.
    const auto info = _tables->GetSpecData<SpecData_IdleInGameInfo>()->datas.Handle(0);
    _wallet->Add(IdleWallet::COIN_IDX, info->Start_IdleCoin, REASON);
    _wallet->Add(IdleWallet::GEM_IDX, info->Start_IdleGem, REASON);
    // Set after both payments; without it the next call would pay the start amounts again.
    season->MarkStartCurrencyGranted();
    return true;
}

} // namespace Morvane::Template
