/*
 * Builds the sorted list of heroes that the page turns into cards, and caches the tutorial key of
 * each hero. Build takes a snapshot, so a purchase changes the order only after another call.
 */
#include "game/ui/lobby/heroes/UI_LobbyHeroSlotOrder.h"

#include "game/player/UserDataManager.h"
#include "game/player/hero/UserHeroModel.h"
#include "game/tables/hero/SpecData_HeroDef.h"

#include <algorithm>

namespace Morvane::Template {

UI_LobbyHeroSlotOrder::UI_LobbyHeroSlotOrder(
    Engine::Ref<UserDataManager> userDataManager, std::shared_ptr<SpecData_HeroDef> specHero)
    : _userDataManager(std::move(userDataManager))
    , _specHero(std::move(specHero))
{
    // Captures `this`, so the object must stay at one address. With heroes 1, 2 and 3 and only 3
    // bought, the order is 3, 1, 2. Without a hero model none counts as bought and the index alone
    // decides.
    _heroComparison = [this](const SpecRow<HeroDefData>& a, const SpecRow<HeroDefData>& b) {
        const Engine::Ref<UserHeroModel> heroes = _userDataManager ? _userDataManager->UserHeroModel() : nullptr;
        const bool boughtA = heroes && heroes->IsPurchasedHero(a->HeroIdx);
        const bool boughtB = heroes && heroes->IsPurchasedHero(b->HeroIdx);
        if (boughtA != boughtB)
            return boughtA;
        return a->HeroIdx < b->HeroIdx;
    };
}

void UI_LobbyHeroSlotOrder::Build()
{
    _orderedHeroes.clear();
    if (!_specHero)
        return;
    for (size_t i = 0; i < _specHero->datas.size(); ++i)
        if (_specHero->datas[i].ParentIdx == 0)
            _orderedHeroes.push_back(_specHero->datas.Handle(i));
    std::sort(_orderedHeroes.begin(), _orderedHeroes.end(), _heroComparison);
}

// The reference stays valid as more keys are added, because `unordered_map` does not move its
// elements on a rehash.
const std::string& UI_LobbyHeroSlotOrder::GetTutorialKey(int heroIndex)
{
    auto found = _tutorialKeyCache.find(heroIndex);
    if (found == _tutorialKeyCache.end())
        found = _tutorialKeyCache.emplace(heroIndex, "Tutorial_Hero_Slot_" + std::to_string(heroIndex)).first;
    return found->second;
}

} // namespace Morvane::Template
