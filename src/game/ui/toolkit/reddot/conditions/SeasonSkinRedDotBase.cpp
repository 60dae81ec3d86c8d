/*
 * Gives the season-skin conditions a lazily fetched event service and matching helpers to
 * subscribe and unsubscribe. Subscribing goes through SeasonService, which looks the service up
 * while none is held, whereas unsubscribing uses only the held handle. The event pair and the draw
 * count are independent sets, so a condition has to undo each one it subscribed.
 */
#include "game/ui/toolkit/reddot/conditions/SeasonSkinRedDotBase.h"

#include "game/core/patterns/GlobalServiceLocator.h"
#include "game/services/events/ISeasonSkinEventService.h"

namespace Morvane::Template {

Engine::Ref<ISeasonSkinEventService> SeasonSkinRedDotBase::SeasonService()
{
    if (!_seasonService)
        _seasonService = GlobalServiceLocator::Instance().Get<ISeasonSkinEventService>();
    return _seasonService;
}

bool SeasonSkinRedDotBase::SubscribeEventPair()
{
    const auto service = SeasonService();
    if (!service)
        return false;
    service->OnChanged().Subscribe(this, &SeasonSkinRedDotBase::HandleEventChanged);
    service->OnEventActiveChanged().Subscribe(this, &SeasonSkinRedDotBase::HandleEventChanged);
    return true;
}

void SeasonSkinRedDotBase::UnsubscribeEventPair()
{
    // Tests the field instead of calling SeasonService, so teardown does not fetch a service that
    // was never subscribed to.
    if (!_seasonService)
        return;
    _seasonService->OnChanged().Unsubscribe(this, &SeasonSkinRedDotBase::HandleEventChanged);
    _seasonService->OnEventActiveChanged().Unsubscribe(this, &SeasonSkinRedDotBase::HandleEventChanged);
}

void SeasonSkinRedDotBase::SubscribeDrawCount()
{
    if (const auto service = SeasonService())
        service->OnDrawCountChanged().Subscribe(this, &SeasonSkinRedDotBase::HandleDrawCountChanged);
}

void SeasonSkinRedDotBase::UnsubscribeDrawCount()
{
    if (_seasonService)
        _seasonService->OnDrawCountChanged().Unsubscribe(this, &SeasonSkinRedDotBase::HandleDrawCountChanged);
}

} // namespace Morvane::Template
