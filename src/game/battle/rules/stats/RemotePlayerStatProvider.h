#pragma once

#include "engine/base/Object.h"
#include "game/battle/rules/stats/IHeroLevelProvider.h"
#include "game/battle/rules/stats/ISpellLevelProvider.h"

#include <map>
#include <memory>

class RuntimePlayer;

namespace Morvane::Template {

class SpecData_HeroDef;

/// Hero and spell levels of another human player, as that player published them in its runtime record at match start.
class RemotePlayerStatProvider final : public Engine::Object, public IHeroLevelProvider, public ISpellLevelProvider {
public:
    /// Pairs HeroIndices with HeroLevels and SpellIndices with SpellLevels up to the shorter array of each pair; later
    /// duplicates overwrite. Without a hero table hero indices are taken as they are.
    RemotePlayerStatProvider(const RuntimePlayer& player, std::shared_ptr<const SpecData_HeroDef> heroTable);

    /// The level stored under the hero's base hero, or 1.
    int GetHeroLevel(int heroIndex) const override;
    int GetSpellLevel(int spellIndex) const override;

private:
    std::shared_ptr<const SpecData_HeroDef> _heroTable;
    std::map<int, int> _heroLevels;
    std::map<int, int> _spellLevels;
};

} // namespace Morvane::Template
