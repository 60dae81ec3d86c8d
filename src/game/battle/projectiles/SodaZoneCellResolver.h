#pragma once

#include "engine/base/Ref.h"

namespace Morvane::Template {

class IMapService;
class IUnit;
class MapCell;

/// Picks a soda zone's cell from its owner's: in co-op the cell at the mirrored height of the board, in PvP the
/// owner's own cell.
class SodaZoneCellResolver final {
public:
    explicit SodaZoneCellResolver(Engine::Ref<IMapService> mapService)
        : _mapService(std::move(mapService))
    {
    }

    /// The owner's cell, or the map's nearest cell to where it stands.
    Engine::Ref<MapCell> GetOwnerCell(const Engine::Ref<IUnit>& owner) const;
    Engine::Ref<MapCell> Resolve(const Engine::Ref<MapCell>& ownCell);
    void EnsureBounds();

private:
    Engine::Ref<IMapService> _mapService;
    float _mirrorSumY = 0.0f;
    bool _hasBounds = false;
};

} // namespace Morvane::Template
