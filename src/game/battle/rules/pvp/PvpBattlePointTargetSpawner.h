#pragma once

#include "engine/base/Event.h"
#include "engine/base/Ref.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/Component.h"
#include "engine/scene/TemplateRef.h"

#include <array>
#include <glm/vec3.hpp>

namespace Morvane::Template {

class IMapService;
class PvpBattlePointService;
class PvpBattleTargetMarker;

/// Places a tappable marker over the centre of every lane that a battle-point attack may strike, and reports the
/// lane the player taps. One marker per lane, made on first use and kept until the spawner goes.
class PvpBattlePointTargetSpawner final : public Engine::Component {
    FIELDS(PvpBattlePointTargetSpawner, _markerPrefab, _offset)

public:
    Engine::Event<int> OnLaneSelected;

    void Initialize(const PvpBattlePointService* battlePointService, Engine::Ref<IMapService> mapService);
    /// Any marker shown.
    bool ShowTargets(int actionIdx);
    void HideAll();

protected:
    void OnDestroy() override { HideAll(); }

private:
    bool ShowOne(int lane);
    void HandleMarkerClicked(const int& lane) { OnLaneSelected.Raise(lane); }

    Engine::TemplateRef<PvpBattleTargetMarker> _markerPrefab;
    glm::vec3 _offset {};
    const PvpBattlePointService* _service = nullptr;
    Engine::Ref<IMapService> _mapService;
    std::array<Engine::Ref<PvpBattleTargetMarker>, 4> _markers;
};

} // namespace Morvane::Template
