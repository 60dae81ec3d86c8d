#include "game/ui/toolkit/content/ContentSpecialEventIconBinder.h"

#include "engine/scene/ComponentRegistry.h"
#include "game/core/localize/LocalizedText.h"
#include "game/core/patterns/GlobalServiceLocator.h"
#include "game/services/events/ISpecialEventService.h"
#include "game/tables/event/SpecData_SpecialEventSchedule.h"

namespace Morvane::Template {

REGISTER_COMPONENT(ContentSpecialEventIconBinder);

Engine::Ref<ISpecialEventService> ContentSpecialEventIconBinder::Service() const
{
    if (!_eventService)
        _eventService = GlobalServiceLocator::Instance().Get<ISpecialEventService>();
    return _eventService;
}

std::string ContentSpecialEventIconBinder::IconKey() const
{
    const auto service = Service();
    if (!service || !service->IsEventActive())
        return {};
    const SpecRow<SpecialEventScheduleData> season = service->ActiveSeason();
    return season ? season->LobbyIconKey : std::string();
}

void ContentSpecialEventIconBinder::OnEnable()
{
    if (const auto service = Service()) {
        service->OnEventActiveChanged().Subscribe(this, &ContentSpecialEventIconBinder::HandleChanged);
        service->OnSeasonChanged().Subscribe(this, &ContentSpecialEventIconBinder::HandleChanged);
    }
    ApplyNameKey();
}

void ContentSpecialEventIconBinder::OnDisable()
{
    if (!_eventService)
        return;
    _eventService->OnEventActiveChanged().Unsubscribe(this, &ContentSpecialEventIconBinder::HandleChanged);
    _eventService->OnSeasonChanged().Unsubscribe(this, &ContentSpecialEventIconBinder::HandleChanged);
}

void ContentSpecialEventIconBinder::HandleChanged()
{
    _onIconKeyChanged.Raise();
    ApplyNameKey();
}

void ContentSpecialEventIconBinder::ApplyNameKey()
{
    if (!_nameText)
        return;
    const auto service = Service();
    const SpecRow<SpecialEventScheduleData> season
        = service && service->IsEventActive() ? service->ActiveSeason() : nullptr;
    _nameKey.Apply(*_nameText, season ? &season->IconNameLocalKey : nullptr, season ? season->SeasonIdx : 0,
        "스페셜이벤트");
}

} // namespace Morvane::Template
