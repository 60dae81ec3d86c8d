/*
 * Registers the component and supplies the season's name for the label, called by the base on
 * enabling and on each event change.
 */
#include "game/ui/toolkit/content/ContentSpecialEventIconBinder.h"

#include "engine/scene/ComponentRegistry.h"
#include "game/core/localize/LocalizedText.h"
#include "game/services/events/ISpecialEventService.h"
#include "game/tables/event/SpecData_SpecialEventSchedule.h"

namespace Morvane::Template {

REGISTER_COMPONENT(ContentSpecialEventIconBinder);

void ContentSpecialEventIconBinder::ApplyNameKey()
{
    if (!_nameText) {
        return;
    }
    // Held in a local because the pointer passed below refers into this row.
    const auto season = _event.ActiveSeason();
    _nameKey.Apply(
        *_nameText, season ? &season->IconNameLocalKey : nullptr, season ? season->SeasonIdx : 0, "스페셜이벤트");
}

} // namespace Morvane::Template
