/*
 * Answers whether a hero index is owned, choosing the source of truth by the kind of match at each
 * call.
 */
#include "game/battle/units/InGameHeroOwnership.h"

#include "game/battle/rules/match/IdleMatchSession.h"
#include "game/battle/rules/match/MatchSessionType.h"
#include "game/core/patterns/GlobalServiceLocator.h"
#include "game/idle/growth/IIdleGrowthService.h"
#include "game/player/hero/UserHeroModel.h"
#include "game/tables/ingame/SpecData_TutorialSetting.h"

namespace Morvane::Template {

InGameHeroOwnership::InGameHeroOwnership(
    Engine::Ref<UserHeroModel> userHeroModel, std::shared_ptr<SpecData_TutorialSetting> tutorial)
    : _userHeroModel(std::move(userHeroModel))
    , _tutorialSetting(std::move(tutorial))
    , _idleGrowthService(GlobalServiceLocator::Instance().Get<IIdleGrowthService>())
{
}

bool InGameHeroOwnership::IsOwned(int heroIndex) const
{
    // An idle match decides alone: purchases and tutorial unlocks are not consulted, and a missing
    // growth service means not owned.
    if (IdleMatchSession::IsActive())
        return _idleGrowthService && _idleGrowthService->IsOwned(EIdleGachaCategory::Hero, heroIndex);
    if (_userHeroModel && _userHeroModel->IsPurchasedHero(heroIndex))
        return true;
    // Reached only for heroes not purchased; the tutorial adds to the purchased ones and does not
    // replace them.
    return MatchSessionType::Current() == EMatchType::Tutorial && _tutorialSetting
        && _tutorialSetting->IsTutorialUnlockHero(heroIndex);
}

} // namespace Morvane::Template
