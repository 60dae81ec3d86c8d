#include "game/battle/units/InGameHeroOwnership.h"

#include "game/battle/rules/match/MatchSessionType.h"
#include "game/player/hero/UserHeroModel.h"
#include "game/tables/ingame/SpecData_TutorialSetting.h"

namespace Morvane::Template {

InGameHeroOwnership::InGameHeroOwnership(
    Engine::Ref<UserHeroModel> userHeroModel, std::shared_ptr<SpecData_TutorialSetting> tutorial)
    : _userHeroModel(std::move(userHeroModel))
    , _tutorialSetting(std::move(tutorial))
{
}

bool InGameHeroOwnership::IsOwned(int heroIndex) const
{
    // The idle mode's own hero cards are not part of this build; an idle match counts purchased heroes.
    if (_userHeroModel && _userHeroModel->IsPurchasedHero(heroIndex))
        return true;
    return MatchSessionType::Current() == EMatchType::Tutorial && _tutorialSetting
        && _tutorialSetting->IsTutorialUnlockHero(heroIndex);
}

} // namespace Morvane::Template
