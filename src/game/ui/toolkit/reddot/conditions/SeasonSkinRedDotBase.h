#pragma once

#include "engine/base/Ref.h"
#include "game/ui/toolkit/reddot/RedDotData_Base.h"

namespace Morvane::Template {

class ISeasonSkinEventService;

/// What the season-skin event's red-dot conditions share: the event service, looked up again while it is missing,
/// and the two events after which most of them re-evaluate (`OnChanged`, `OnEventActiveChanged`). Without the
/// service a condition subscribes nothing and stays unlit.
class SeasonSkinRedDotBase : public RedDotData_Base {
public:
    FIELDS(SeasonSkinRedDotBase)

protected:
    /// The event service, fetched again while none is held.
    Engine::Ref<ISeasonSkinEventService> SeasonService();
    /// Takes the service and hears `OnChanged` and `OnEventActiveChanged`; false without the service.
    bool SubscribeEventPair();
    void UnsubscribeEventPair();
    /// Takes the service and hears `OnDrawCountChanged`.
    void SubscribeDrawCount();
    void UnsubscribeDrawCount();
    void HandleEventChanged() { SetDirtyAndNotify(); }
    void HandleDrawCountChanged(const int&) { SetDirtyAndNotify(); }

    Engine::Ref<ISeasonSkinEventService> _seasonService;
};

} // namespace Morvane::Template
