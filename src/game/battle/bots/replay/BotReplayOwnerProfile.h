#pragma once

#include "engine/base/Object.h"
#include "game/battle/rules/stats/IHeroLevelProvider.h"
#include "game/battle/rules/stats/ISpellLevelProvider.h"
#include "game/battle/rules/stats/SlotBonusSnapshot.h"

#include <map>
#include <memory>
#include <string>

namespace Morvane::Template {

class BotReplayOwnerData;
class SpecData_HeroDef;

/// Serves a replayed player's levels to the stat calculator as a bot slot's level providers: every level is at
/// least 1, a hero or spell the owner did not list reads 1, and an evolved or transformed hero reads the level of
/// the hero it grew from.
class BotReplayOwnerProfile final : public Engine::Object, public IHeroLevelProvider, public ISpellLevelProvider {
public:
    BotReplayOwnerProfile(const BotReplayOwnerData& owner, std::shared_ptr<SpecData_HeroDef> specHeroDef);

    int GetHeroLevel(int heroIndex) const override;
    int GetSpellLevel(int spellIndex) const override;

    const std::string& Nickname() const { return _nickname; }
    int32_t Level() const { return _level; }
    const std::shared_ptr<SlotBonusSnapshot>& BonusSnapshot() const { return _bonusSnapshot; }

private:
    std::map<int, int> _heroLevels;
    std::map<int, int> _spellLevels;
    std::shared_ptr<SpecData_HeroDef> _specHeroDef;
    std::string _nickname;
    int32_t _level = 0;
    std::shared_ptr<SlotBonusSnapshot> _bonusSnapshot;
};

} // namespace Morvane::Template
