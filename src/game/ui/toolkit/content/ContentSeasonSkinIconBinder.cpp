#include "game/ui/toolkit/content/ContentSeasonSkinIconBinder.h"

#include "engine/scene/ComponentRegistry.h"
#include "game/core/patterns/GlobalServiceLocator.h"
#include "game/services/events/ISeasonSkinEventService.h"
#include "game/tables/event/SpecData_EventSeasonSkinSchedule.h"

namespace Morvane::Template {

REGISTER_COMPONENT(ContentSeasonSkinIconBinder);

Engine::Ref<ISeasonSkinEventService> ContentSeasonSkinIconBinder::Service() const
{
    if (!_seasonService)
        _seasonService = GlobalServiceLocator::Instance().Get<ISeasonSkinEventService>();
    return _seasonService;
}

void ContentSeasonSkinIconBinder::OnEnable()
{
    if (const auto service = Service()) {
        service->OnEventActiveChanged().Subscribe(this, &ContentSeasonSkinIconBinder::HandleSeasonChanged);
        service->OnSeasonChanged().Subscribe(this, &ContentSeasonSkinIconBinder::HandleSeasonChanged);
    }
}

void ContentSeasonSkinIconBinder::OnDisable()
{
    if (!_seasonService)
        return;
    _seasonService->OnEventActiveChanged().Unsubscribe(this, &ContentSeasonSkinIconBinder::HandleSeasonChanged);
    _seasonService->OnSeasonChanged().Unsubscribe(this, &ContentSeasonSkinIconBinder::HandleSeasonChanged);
}

std::string ContentSeasonSkinIconBinder::IconKey() const
{
    const auto service = Service();
    if (!service || !service->IsEventActive())
        return {};
    const SpecRow<EventSeasonSkinScheduleData> season = service->ActiveSeason();
    return season ? season->LobbyIconKey : std::string();
}

} // namespace Morvane::Template
