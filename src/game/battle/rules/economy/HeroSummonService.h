#pragma once

#include "engine/base/OrderedMap.h"
#include "engine/base/Ref.h"
#include "game/battle/rules/session/PlayerSlot.h"

#include <memory>
#include <vector>

namespace Morvane::Template {

class SpecData_HeroDef;
class StatCalculator;
class UserHeroModel;
class UserInGameModel;
struct HeroDefData;

/// Summons a hero by spending the spells its recipe lists: checks them against the local board, takes them at
/// once, counts the summon, grants the summon's magic-stone bonus and sends the summon with the hero's spawn
/// stats; the simulation checks and takes the spells again and creates the hero.
class HeroSummonService final {
public:
    HeroSummonService(std::shared_ptr<SpecData_HeroDef> specHeroDef, Engine::Ref<UserInGameModel> userInGameModel,
        Engine::Ref<UserHeroModel> userHeroModel, Engine::Ref<StatCalculator> statCalculator);

    /// The hero exists and the board holds every spell of its recipe as often as it is listed.
    bool CanSummon(int heroIndex);
    bool Summon(int heroIndex, PlayerNumber playerIndex);
    /// Balance-test sessions only: no spells, no counting, no stones.
    bool SummonWithoutMaterial(int heroIndex, PlayerNumber playerIndex);

private:
    void BuildMaterialCache(const std::vector<int>& recipe);
    void SendHeroSummonCommand(const HeroDefData& hero, PlayerNumber playerIndex);

    std::shared_ptr<SpecData_HeroDef> _specHeroDef;
    Engine::Ref<UserInGameModel> _userInGameModel;
    Engine::Ref<UserHeroModel> _userHeroModel;
    Engine::Ref<StatCalculator> _statCalculator;
    /// Spell → copies, in the order of each spell's first entry in the recipe.
    Engine::OrderedMap<int, int> _materialCache;
};

} // namespace Morvane::Template
