/*
 * Waits for the local player's slot, collects the purchased base heroes, trims them to the free
 * cells of his board and sends one summon command per hero. The commands set no cell; the order of
 * cells goes to the hero service instead, which is why the sequence is handed over before the
 * first command is sent.
 */
#include "game/battle/rules/dungeon/DungeonHeroAutoSummoner.h"

#include "engine/base/Waits.h"
#include "game/battle/rules/QuantumViewFrame.h"
#include "game/battle/rules/dungeon/ExplicitCellSequenceBuilder.h"
#include "game/battle/rules/map/IMapService.h"
#include "game/battle/rules/map/MapCell.h"
#include "game/battle/rules/session/LocalPlayerSlotResolver.h"
#include "game/battle/rules/session/UnitOpCommandSender.h"
#include "game/battle/rules/stats/HeroSpawnStats.h"
#include "game/battle/rules/stats/StatCalculator.h"
#include "game/battle/units/heroes/IHeroService.h"
#include "game/core/patterns/SceneServiceLocator.h"
#include "game/player/hero/UserHeroModel.h"
#include "game/tables/hero/SpecData_HeroDef.h"
#include "lockstep/Runner.h"
#include "simulation/commands/HeroSummonCommand.h"

#include <algorithm>
#include <stdexcept>

namespace Morvane::Template {

DungeonHeroAutoSummoner::DungeonHeroAutoSummoner(std::shared_ptr<const SpecData_HeroDef> specHeroDef,
    Engine::Ref<UserHeroModel> userHeroModel, Engine::Ref<StatCalculator> statCalculator)
    : _specHeroDef(std::move(specHeroDef))
    , _userHeroModel(std::move(userHeroModel))
    , _statCalculator(std::move(statCalculator))
{
    if (!_statCalculator)
        throw std::invalid_argument("statCalculator: MageTowerRetakeFlow 인스펙터의 StatCalculator 미할당");
}

// Without the hero table or the hero model the list is empty, which ends the summoning quietly. A
// row is a base hero when its ParentIdx is 0.
std::vector<HeroDefData> DungeonHeroAutoSummoner::CollectOwnedBaseHeroes() const
{
    std::vector<HeroDefData> heroes;
    if (!_specHeroDef || !_userHeroModel)
        return heroes;
    for (const HeroDefData& row : _specHeroDef->datas)
        if (row.ParentIdx == 0 && _userHeroModel->IsPurchasedHero(row.HeroIdx))
            heroes.push_back(row);
    return heroes;
}

// The player index is 1-based here, while the stats and the area lookup in SummonOwnedHeroesAsync
// take playerIndex - 1.
std::unique_ptr<HeroSummonCommand> DungeonHeroAutoSummoner::BuildFreeSummonCommand(
    const HeroDefData& heroData, int playerIndex, const HeroSpawnStats& stats)
{
    auto command = std::make_unique<HeroSummonCommand>();
    command->HeroIndex = heroData.HeroIdx;
    command->PlayerIndex = playerIndex;
    command->DefaultSkillIndex = heroData.DefaultSkillIndex;
    command->Cooldown = stats.Cooldown;
    command->AttackSpeedRate = stats.AttackSpeedRate;
    command->AttackRange = stats.AttackRange;
    command->MaterialCount = 0;
    return command;
}

Engine::Task<> DungeonHeroAutoSummoner::SummonOwnedHeroesAsync(
    std::vector<glm::ivec2> placementCells, Engine::CancellationToken token)
{
    // Polls every 100 ms for at most 20 rounds, about 2 seconds. The counter adds up the nominal
    // delays and does not measure elapsed time.
    for (int waited = 0; !LocalPlayerSlotResolver::IsResolved() && waited < SLOT_RESOLVE_TIMEOUT_MS;
        waited += SLOT_POLL_INTERVAL_MS)
        co_await Engine::DelayRealtime(SLOT_POLL_INTERVAL_MS / 1000.0, token);
    // After the timeout the slot is forced from the running game, if there is one. Should that
    // fail too, the check below ends the task with nothing summoned.
    if (!LocalPlayerSlotResolver::IsResolved())
        if (Lockstep::Runner* game = QuantumViewFrame::RunningGame())
            LocalPlayerSlotResolver::ForceResolveFromGame(*game);
    const int playerIndex = LocalPlayerSlotResolver::UserPlayerIndex().Value;
    if (LocalPlayerSlotResolver::UserSlot() < 0 || playerIndex < 1)
        co_return;

    std::vector<HeroDefData> heroes = CollectOwnedBaseHeroes();
    SceneServiceLocator* locator = SceneServiceLocator::Instance();
    const Engine::Ref<IMapService> map = locator ? locator->Get<IMapService>() : Engine::Ref<IMapService>();
    const Engine::Ref<IHeroService> heroService = locator ? locator->Get<IHeroService>() : Engine::Ref<IHeroService>();
    const std::vector<Engine::Ref<MapCell>> area
        = map ? map->GetCellsForArea(playerIndex - 1) : std::vector<Engine::Ref<MapCell>>();
    // A hero needs a free cell of the player's board to stand on, as a summon in any other match does: when the
    // player owns more heroes than the board has room for, the last ones in table order stay out.
    if (map) {
        // With 12 owned heroes and 9 placeable cells, the last 3 heroes are dropped. Without a map
        // service this trimming is skipped and the area stays empty.
        const auto room = size_t(
            std::ranges::count_if(area, [](const Engine::Ref<MapCell>& cell) { return cell && cell->IsPlaceable(); }));
        if (heroes.size() > room)
            heroes.resize(room);
    }
    if (heroes.empty())
        co_return;
    // The sequence may come out shorter than the hero list when authored positions match no cell.
    // A command is still sent for every remaining hero; only surplus cells are cut.
    std::vector<Engine::Ref<MapCell>> cells = ExplicitCellSequenceBuilder::Build(area, placementCells);
    if (cells.size() > heroes.size())
        cells.resize(heroes.size());
    if (heroService)
        heroService->SetHeroPlacementSequence(cells);
    for (const HeroDefData& hero : heroes) {
        const HeroSpawnStats stats(*_statCalculator, hero, playerIndex - 1);
        UnitOpCommandSender::Send(BuildFreeSummonCommand(hero, playerIndex, stats));
    }
}

} // namespace Morvane::Template
