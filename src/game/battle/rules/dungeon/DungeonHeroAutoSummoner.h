#pragma once

#include "engine/base/CancellationSource.h"
#include "engine/base/Object.h"
#include "engine/base/Ref.h"
#include "engine/base/Task.h"

#include <glm/vec2.hpp>
#include <memory>
#include <vector>

class HeroSummonCommand;

namespace Morvane::Template {

class SpecData_HeroDef;
class StatCalculator;
class UserHeroModel;
struct HeroDefData;
struct HeroSpawnStats;

/// Summons, free of spells, every base hero the player owns (as many as his board has free cells for) onto a fixed
/// sequence of his board's cells, as the mage-tower retake starts.
class DungeonHeroAutoSummoner final : public Engine::Object {
public:
    static constexpr int SLOT_RESOLVE_TIMEOUT_MS = 2000;
    static constexpr int SLOT_POLL_INTERVAL_MS = 100;

    /// Throws `std::invalid_argument` without a stat calculator.
    DungeonHeroAutoSummoner(std::shared_ptr<const SpecData_HeroDef> specHeroDef,
        Engine::Ref<UserHeroModel> userHeroModel, Engine::Ref<StatCalculator> statCalculator);

    Engine::Task<> SummonOwnedHeroesAsync(std::vector<glm::ivec2> placementCells, Engine::CancellationToken token);
    /// Purchased base heroes (not transformed forms), in table order.
    std::vector<HeroDefData> CollectOwnedBaseHeroes() const;
    static std::unique_ptr<HeroSummonCommand> BuildFreeSummonCommand(
        const HeroDefData& heroData, int playerIndex, const HeroSpawnStats& stats);

private:
    std::shared_ptr<const SpecData_HeroDef> _specHeroDef;
    Engine::Ref<UserHeroModel> _userHeroModel;
    Engine::Ref<StatCalculator> _statCalculator;
};

} // namespace Morvane::Template
