/*
 * Seeds the saved data of a player whose first play is not done: it unlocks heroes from the hero
 * table and starts the patrol clock. InitializeIfFirstTime is the gate; the other methods do not
 * look at the first-play flag, so calling them directly bypasses it.
 */
#include "game/services/UserDataInitializer.h"

#include "game/core/channels/TimeEventChannel.h"
#include "game/core/events/EventHub.h"
#include "game/player/UserDataManager.h"
#include "game/player/hero/UserHeroModel.h"
#include "game/player/lobby/UserPatrolModel.h"
#include "game/player/models/UserInfoModel.h"
#include "game/tables/SpecDataManager.h"
#include "game/tables/hero/SpecData_HeroDef.h"

namespace Morvane::Template {

UserDataInitializer::UserDataInitializer(
    Engine::Ref<UserDataManager> userDataManager, std::shared_ptr<SpecDataManager> specDataManager)
    : _userDataManager(std::move(userDataManager))
    , _specDataManager(std::move(specDataManager))
{
}

Engine::Task<> UserDataInitializer::InitializeIfFirstTime()
{
    // The flag is read but not set here, so every call made while it is unset seeds again.
    if (_userDataManager && !_userDataManager->UserInfoModel()->FirstPlayDone())
        InitializeUserData();
    co_return;
}

void UserDataInitializer::InitializeUserData()
{
    InitializeHero();
    InitializePatrol();
}

void UserDataInitializer::InitializeHero()
{
    const auto heroes = _specDataManager ? _specDataManager->GetSpecData<SpecData_HeroDef>() : nullptr;
    if (!heroes || !_userDataManager || !_userDataManager->UserHeroModel())
        return;
    for (size_t i = 0; i < heroes->datas.size(); ++i)
        _userDataManager->UserHeroModel()->UnlockHero(heroes->datas[i].HeroIdx);
}

void UserDataInitializer::InitializePatrol()
{
    if (!_userDataManager || !_userDataManager->UserPatrolModel())
        return;
    const auto patrol = _userDataManager->UserPatrolModel();
    // MinValue stands for a clock that was never started; any other time is kept, so a repeated
    // run cannot move it.
    if (patrol->GetRecentPatrolRewardTime() != Engine::DateTime::MinValue())
        return;
    // Without a time channel the value stays MinValue, and a later run can still fill it.
    if (const auto clock = EventHub::Instance()->GetEvent<TimeEventChannel>())
        patrol->SetRecentPatrolRewardTime(clock->GetNow());
}

} // namespace Morvane::Template
