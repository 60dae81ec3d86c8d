#pragma once

#include "engine/base/Task.h"
#include "engine/scene/TemplateRef.h"
#include "game/battle/units/enemies/skills/EnemySkillBase.h"
#include "game/battle/units/enemies/skills/EnemySkillOmen.h"

#include <optional>

struct EventEnemySkillCastEvent;

namespace Morvane::Template {

class HeroController;
class IMapService;
class MapCell;

/// An enemy skill that strikes cells of the threatened board: the slot's authority rolls the cells when the skill is
/// cast, every client shows an omen on each of them for `Value[1]` seconds of battle time, and then the authority
/// carries the skill out cell by cell.
class CellTargetEnemySkillBase : public EnemySkillBase {
public:
    FIELDS(CellTargetEnemySkillBase, _omenPrefab)

    static constexpr int MaxTargets = 8;

    /// The cell's hero when it stands still: not moving, not locked in place or in an animation.
    static Engine::Ref<HeroController> GetStationaryHero(const MapCell& cell);
    /// Rolls and sends the cells for `ownerSlot`; false when nothing was sent.
    bool SelectAndSendTargets(int ownerSlot);

protected:
    void OnActivate() override;
    void OnDeactivate() override;

    virtual void OnForewarnStarted(const std::vector<Engine::Ref<MapCell>>& cells);
    virtual void OnForewarnProgress(float progress);
    virtual void OnForewarnEnded(const std::vector<Engine::Ref<MapCell>>& cells);
    virtual void ExecuteOnCell(const Engine::Ref<MapCell>& cell, int ownerPlayerIndex) = 0;

    Engine::Ref<IMapService> MapService();

    Engine::TemplateRef<EnemySkillOmen> _omenPrefab;

private:
    void HandleCast(const EventEnemySkillCastEvent& e);
    void HandleTargets(int ownerSlot);
    Engine::Task<> RunForewarnAsync(
        std::vector<Engine::Ref<MapCell>> cells, int ownerSlot, Engine::CancellationToken token);

    std::unique_ptr<Engine::CancellationSource> _forewarnCts;
    std::vector<Engine::Ref<MapCell>> _candidateBuffer;
    std::optional<EnemySkillOmenPool> _omens;
    Engine::Ref<IMapService> _mapService;
};

} // namespace Morvane::Template
