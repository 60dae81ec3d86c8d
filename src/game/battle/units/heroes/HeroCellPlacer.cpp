/*
 * Chooses map cells for heroes and remembers which ones are promised to heroes not yet placed.
 * ReserveCellForArea marks a cell as reserved when it hands it out; TryPlaceOnReservedCell later
 * turns the mark into a real placement, and ReleaseReservedCell gives it up. IsFree consults these
 * marks, so a reservation that is neither used nor released blocks its cell until Clear. Forced
 * placement for balance tests bypasses the reservations.
 */
#include "game/battle/units/heroes/HeroCellPlacer.h"

#include "game/battle/rules/map/IMapService.h"
#include "game/battle/rules/map/MapCell.h"
#include "game/battle/rules/match/EMatchType.h"
#include "game/battle/rules/match/MatchSessionType.h"
#include "game/battle/units/captain/CaptainController.h"
#include "game/battle/units/captain/ICaptainService.h"
#include "game/battle/units/heroes/HeroController.h"
#include "game/core/patterns/SceneServiceLocator.h"
#include "game/devtools/BalanceTestMatchSession.h"
#include "game/tables/ingame/SpecData_TutorialSetting.h"

namespace Morvane::Template {

HeroCellPlacer::HeroCellPlacer(
    std::shared_ptr<const SpecData_TutorialSetting> tutorialSetting, LocalSlotProvider localSlot, MapProvider map)
    : _tutorialSetting(std::move(tutorialSetting))
    , _localPlayerIndexProvider(std::move(localSlot))
    , _map(std::move(map))
{
}

// An empty reference counts as not free, so callers can pass a failed lookup straight in.
bool HeroCellPlacer::IsFree(const Engine::Ref<MapCell>& cell) const
{
    return cell && cell->IsPlaceable() && !IsReserved(cell);
}

Engine::Ref<MapCell> HeroCellPlacer::Take(Engine::Ref<MapCell> cell)
{
    _reservedCells.insert(cell);
    return cell;
}

// Each source is tried in turn and falls through to the next if it yields no free cell; the script
// and the sequence serve only the local player's area. An empty result means that nothing was free
// or there is no map.
Engine::Ref<MapCell> HeroCellPlacer::ReserveCellForArea(int32_t area)
{
    const Engine::Ref<IMapService> map = _map ? _map() : Engine::Ref<IMapService>();
    const bool isLocal = _localPlayerIndexProvider && area == _localPlayerIndexProvider();
    if (isLocal && _tutorialSetting && MatchSessionType::Current() == EMatchType::Tutorial) {
        // The order advances even if the scripted cell is missing or taken, so the third summon
        // always asks for entry 2.
        const int32_t n = _tutorialSummonOrder++;
        if (const auto grid = _tutorialSetting->TryGetHeroSummonCell(n); grid && map)
            if (const Engine::Ref<MapCell> cell = map->GetCell({ grid->x, grid->y }); IsFree(cell))
                return Take(cell);
    }
    if (isLocal)
        while (!_placementSequence.empty()) {
            // A cell leaves the sequence whether or not it is free, so a blocked one is skipped
            // for good.
            const Engine::Ref<MapCell> cell = _placementSequence.front();
            _placementSequence.pop_front();
            if (IsFree(cell))
                return Take(cell);
        }
    if (map)
        for (const Engine::Ref<MapCell>& cell : map->GetCellsForArea(area))
            if (IsFree(cell))
                return Take(cell);
    return {};
}

void HeroCellPlacer::SetPlacementSequence(const std::vector<Engine::Ref<MapCell>>& cells)
{
    _placementSequence.assign(cells.begin(), cells.end());
}

Engine::Ref<MapCell> HeroCellPlacer::GetForcedPlacementCell(int32_t area) const
{
    if (MatchSessionType::Current() != EMatchType::BalanceTest || !BalanceTestMatchSession::ForcedPlacementEnabled)
        return {};
    if (!_localPlayerIndexProvider || area != _localPlayerIndexProvider())
        return {};
    const SceneServiceLocator* locator = SceneServiceLocator::Instance();
    const Engine::Ref<ICaptainService> captains
        = locator ? locator->Get<ICaptainService>() : Engine::Ref<ICaptainService>();
    const Engine::Ref<CaptainController> captain
        = captains ? captains->GetCaptainController(area) : Engine::Ref<CaptainController>();
    return captain ? captain->CurrentCell() : Engine::Ref<MapCell>();
}

bool HeroCellPlacer::TryPlaceForced(HeroController& hero, int32_t area)
{
    const Engine::Ref<MapCell> cell = GetForcedPlacementCell(area);
    if (!cell)
        return false;
    // When the cell is occupied or refuses the hero, the hero is only positioned there and does
    // not become its occupant, yet the result is still true.
    if (!cell->Occupant() && hero.PlaceOnCell(cell))
        return true;
    // The captain keeps its cell: the hero only stands there.
    hero.SetPosition(cell->ViewPosition());
    return true;
}

void HeroCellPlacer::Reserve(const Engine::Ref<MapCell>& cell)
{
    if (cell)
        _reservedCells.insert(cell);
}

void HeroCellPlacer::ReleaseReservedCell(const Engine::Ref<MapCell>& cell)
{
    if (cell)
        _reservedCells.erase(cell);
}

bool HeroCellPlacer::TryPlaceOnReservedCell(HeroController& hero, const Engine::Ref<MapCell>& reserved)
{
    if (!reserved)
        return false;
    // The reservation ends before the attempt, so a failure also leaves the cell open to others
    // and the caller must find another one.
    _reservedCells.erase(reserved);
    return !reserved->Occupant() && hero.PlaceOnCell(reserved);
}

void HeroCellPlacer::PlaceHeroOnAvailableCell(HeroController& hero, int32_t area)
{
    const Engine::Ref<IMapService> map = _map ? _map() : Engine::Ref<IMapService>();
    if (!map)
        return;
    // A cell that refuses the hero is passed over for the next; if none accepts, the hero stays
    // where it is.
    for (const Engine::Ref<MapCell>& cell : map->GetCellsForArea(area))
        if (IsFree(cell) && hero.PlaceOnCell(cell))
            return;
}

void HeroCellPlacer::Clear()
{
    _reservedCells.clear();
    _placementSequence.clear();
}

} // namespace Morvane::Template
