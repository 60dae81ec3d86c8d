#include "game/ui/toolkit/content/ContentSeasonSkinIconBinder.h"

#include "engine/scene/ComponentRegistry.h"
#include "game/services/events/ISeasonSkinEventService.h"
#include "game/tables/event/SpecData_EventSeasonSkinSchedule.h"

namespace Morvane::Template {

REGISTER_COMPONENT(ContentSeasonSkinIconBinder);

std::string ContentSeasonSkinIconBinder::IconKey() const
{
    return _event.IconKey();
}

void ContentSeasonSkinIconBinder::OnEnable()
{
    _event.Subscribe(this, &ContentSeasonSkinIconBinder::HandleChanged);
}

void ContentSeasonSkinIconBinder::OnDisable()
{
    _event.Unsubscribe(this, &ContentSeasonSkinIconBinder::HandleChanged);
}

void ContentSeasonSkinIconBinder::HandleChanged()
{
    _onIconKeyChanged.Raise();
}

} // namespace Morvane::Template
