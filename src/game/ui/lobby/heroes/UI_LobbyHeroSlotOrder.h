#pragma once

#include "engine/base/Ref.h"
#include "game/tables/SpecRow.h"

#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace Morvane::Template {

class SpecData_HeroDef;
class UserDataManager;
struct HeroDefData;

/// The heroes of the hero page in grid order: base heroes only, bought ones first, each group by hero index.
class UI_LobbyHeroSlotOrder final {
public:
    UI_LobbyHeroSlotOrder(Engine::Ref<UserDataManager> userDataManager, std::shared_ptr<SpecData_HeroDef> specHero);

    void Build();
    const std::vector<SpecRow<HeroDefData>>& OrderedHeroes() const noexcept { return _orderedHeroes; }
    /// "Tutorial_Hero_Slot_{0}" with the hero index, formatted once per hero.
    const std::string& GetTutorialKey(int heroIndex);

private:
    Engine::Ref<UserDataManager> _userDataManager;
    std::shared_ptr<SpecData_HeroDef> _specHero;
    std::vector<SpecRow<HeroDefData>> _orderedHeroes;
    std::function<bool(const SpecRow<HeroDefData>&, const SpecRow<HeroDefData>&)> _heroComparison;
    std::unordered_map<int, std::string> _tutorialKeyCache;
};

} // namespace Morvane::Template
