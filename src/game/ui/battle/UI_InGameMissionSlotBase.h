#pragma once

#include "engine/base/Ref.h"
#include "engine/scene/Component.h"
#include "game/ui/battle/IInGameMissionSlot.h"

#include <cstdint>

namespace Morvane::Template {

class IInGameMissionService;

/// What both slots of the mission popup share: the mission they follow through the mission service's change
/// events, until it is cleared.
class UI_InGameMissionSlotBase : public Engine::Component, public IInGameMissionSlot {
public:
    void HandleMissionChanged(const int32_t& missionIndex);
    virtual void Refresh() = 0;

protected:
    /// Follows a new mission: unfrozen, with the service looked up once.
    void Follow(int missionIndex);
    /// Listens to the service's changes, once.
    void Listen();
    void OnDisable() override;

    Engine::Ref<IInGameMissionService> _missionService;
    int _missionIndex = 0;
    bool _clearedFrozen = false;
};

} // namespace Morvane::Template
