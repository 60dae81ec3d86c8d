#pragma once

#include "engine/base/Ref.h"
#include "game/battle/units/common/RefIdentityLess.h"

#include <deque>
#include <functional>
#include <memory>
#include <set>
#include <vector>

namespace Morvane::Template {

class HeroController;
class IMapService;
class MapCell;
class SpecData_TutorialSetting;

/// Picks the cell of a newly summoned hero and reserves it before the hero's view has loaded, so that heroes summoned
/// in quick succession do not pick the same cell.
class HeroCellPlacer final {
public:
    using LocalSlotProvider = std::function<int32_t()>;
    using MapProvider = std::function<Engine::Ref<IMapService>()>;

    HeroCellPlacer(
        std::shared_ptr<const SpecData_TutorialSetting> tutorialSetting, LocalSlotProvider localSlot, MapProvider map);

    /// The tutorial's scripted cell, the next cell of the placement sequence, else the area's first free cell.
    Engine::Ref<MapCell> ReserveCellForArea(int32_t area);
    void SetPlacementSequence(const std::vector<Engine::Ref<MapCell>>& cells);
    /// In a balance test that asks for it, the local player's heroes go where its captain stands.
    Engine::Ref<MapCell> GetForcedPlacementCell(int32_t area) const;
    /// Puts the hero on the forced cell, or only at its position when the captain holds it; false without one.
    bool TryPlaceForced(HeroController& hero, int32_t area);
    void Reserve(const Engine::Ref<MapCell>& cell);
    void ReleaseReservedCell(const Engine::Ref<MapCell>& cell);
    bool IsReserved(const Engine::Ref<MapCell>& cell) const { return cell && _reservedCells.contains(cell); }
    bool TryPlaceOnReservedCell(HeroController& hero, const Engine::Ref<MapCell>& reserved);
    void PlaceHeroOnAvailableCell(HeroController& hero, int32_t area);
    void Clear();

private:
    bool IsFree(const Engine::Ref<MapCell>& cell) const;
    Engine::Ref<MapCell> Take(Engine::Ref<MapCell> cell);

    std::set<Engine::Ref<MapCell>, RefIdentityLess> _reservedCells;
    std::deque<Engine::Ref<MapCell>> _placementSequence;
    std::shared_ptr<const SpecData_TutorialSetting> _tutorialSetting;
    LocalSlotProvider _localPlayerIndexProvider;
    MapProvider _map;
    int32_t _tutorialSummonOrder = 0;
};

} // namespace Morvane::Template
