/*
 * Unlocks the heroes listed in the hero table. Enabling the component goes through the whole table
 * at once; a level change starts another pass one frame later. Without the user data manager or
 * the table, neither pass unlocks anything.
 */
#include "game/ui/lobby/profile/LobbyHeroLevelHandler.h"

#include "engine/base/Waits.h"
#include "engine/scene/ComponentRegistry.h"
#include "game/core/channels/ToastEventChannel.h"
#include "game/core/events/EventHub.h"
#include "game/core/patterns/GlobalServiceLocator.h"
#include "game/player/UserDataManager.h"
#include "game/player/hero/UserHeroModel.h"
#include "game/player/models/UserInfoModel.h"
#include "game/tables/ISpecDataService.h"
#include "game/tables/SpecDataManager.h"
#include "game/tables/hero/SpecData_HeroDef.h"
#include "game/ui/toolkit/EToastType.h"

namespace Morvane::Template {

REGISTER_COMPONENT(LobbyHeroLevelHandler);

void LobbyHeroLevelHandler::OnCreate()
{
    _toastEventChannel = EventHub::Instance()->GetEvent<ToastEventChannel>();
    _userDataManager = GlobalServiceLocator::Instance().Get<UserDataManager>();
    if (const auto specs = GlobalServiceLocator::Instance().Get<ISpecDataService>())
        _specHero = specs->GetSpecData<SpecData_HeroDef>();
}

void LobbyHeroLevelHandler::OnEnable()
{
    Setup();
    if (_userDataManager)
        _userDataManager->UserInfoModel()->OnLevelChanged.Subscribe(this, &LobbyHeroLevelHandler::HandleLevelChanged);
}

void LobbyHeroLevelHandler::OnDisable()
{
    if (_userDataManager)
        _userDataManager->UserInfoModel()->OnLevelChanged.Unsubscribe(this, &LobbyHeroLevelHandler::HandleLevelChanged);
}

void LobbyHeroLevelHandler::Setup()
{
    if (!_userDataManager)
        return;
    CheckDefaultUnlock();
    CheckUnlockableHero(_userDataManager->UserInfoModel()->Level());
}

// Hands every row to UnlockHero without asking about its state first, and requests no toast.
void LobbyHeroLevelHandler::CheckDefaultUnlock()
{
    if (!_userDataManager || !_specHero)
        return;
    const auto heroes = _userDataManager->UserHeroModel();
    for (const HeroDefData& row : _specHero->datas)
        heroes->UnlockHero(row.HeroIdx);
}

void LobbyHeroLevelHandler::CheckUnlockableHero(int level)
{
    // Levels start at 1; anything lower ends the check before a hero is touched.
    if (level < 1 || !_userDataManager || !_specHero)
        return;
    const auto heroes = _userDataManager->UserHeroModel();
    for (const HeroDefData& row : _specHero->datas) {
        // Skipping heroes already unlocked keeps repeated checks from announcing them again; each
        // one unlocked below requests its own toast.
        if (heroes->IsUnlockHero(row.HeroIdx))
            continue;
        heroes->UnlockHero(row.HeroIdx);
        if (_toastEventChannel)
            _toastEventChannel->RequestToastOpen(EToastType::Toast_Unlock_Hero, "", {});
    }
}

void LobbyHeroLevelHandler::HandleLevelChanged(const int& level)
{
    CheckNextFrameAsync(level).Forget();
}

// The level is copied into the coroutine, since the event's reference may be gone by the next
// frame.
Engine::Task<> LobbyHeroLevelHandler::CheckNextFrameAsync(int level)
{
    // Destroying the component cancels the wait. The suppressed cancellation comes back as false
    // instead of an exception, and returning here keeps the check from using members of a
    // destroyed object.
    if (!co_await Engine::NextFrame(DestroyToken()).SuppressCancellation())
        co_return;
    CheckUnlockableHero(level);
}

} // namespace Morvane::Template
