/*
 * Applies the active hero skin pass season's name key to the entry's label, and logs an error and
 * stops when the label is not wired.
 */
#include "game/ui/toolkit/content/ContentHeroSkinPassIconBinder.h"

#include "engine/scene/ComponentRegistry.h"
#include "game/core/RLog.h"
#include "game/core/localize/LocalizedText.h"
#include "game/services/events/IHeroSkinPassService.h"
#include "game/tables/event/SpecData_EventHeroSkinPassSchedule.h"

namespace Morvane::Template {

REGISTER_COMPONENT(ContentHeroSkinPassIconBinder);

void ContentHeroSkinPassIconBinder::ApplyNameKey()
{
    if (!_nameText) {
        RLog::LogError("_nameText is not wired: check the template", this);
        return;
    }
    const auto season = _event.ActiveSeason();
    // With no active season the call gets a null key and season 0, beside the same literal text.
    _nameKey.Apply(
        *_nameText, season ? &season->IconNameLocalKey : nullptr, season ? season->SeasonIdx : 0, "스킨패스");
}

} // namespace Morvane::Template
