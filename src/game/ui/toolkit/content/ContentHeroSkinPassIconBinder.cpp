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
        RLog::LogError("_nameText가 할당되지 않았습니다. 인스펙터 확인 필요", this);
        return;
    }
    const auto season = _event.ActiveSeason();
    _nameKey.Apply(
        *_nameText, season ? &season->IconNameLocalKey : nullptr, season ? season->SeasonIdx : 0, "스킨패스");
}

} // namespace Morvane::Template
