/*
 * Maps the season service's current element to one of three configured icon keys and passes
 * element changes on as icon changes. ContentController listens to that event and asks for the key
 * again.
 */
#include "game/ui/toolkit/content/ContentElementalIconBinder.h"

#include "engine/scene/ComponentRegistry.h"
#include "game/core/patterns/GlobalServiceLocator.h"
#include "game/services/seasons/IElementalSeasonService.h"
#include "game/tables/enums/ESpellElement.h"

namespace Morvane::Template {

REGISTER_COMPONENT(ContentElementalIconBinder);

Engine::Ref<IElementalSeasonService> ContentElementalIconBinder::Service() const
{
    // Looked up on first need and retried on later calls while it is missing, then kept; the field
    // is mutable because IconKey is const.
    if (!_seasonService)
        _seasonService = GlobalServiceLocator::Instance().Get<IElementalSeasonService>();
    return _seasonService;
}

std::string ContentElementalIconBinder::IconKey() const
{
    const auto service = Service();
    if (!service)
        return {};
    switch (service->Current()) {
    case ESpellElement::Fire:
        return _fireIconKey;
    case ESpellElement::Water:
        return _waterIconKey;
    case ESpellElement::Lightning:
        return _electricIconKey;
    default:
        // For an empty key ContentController falls back to the icon in its table row.
        return {};
    }
}

void ContentElementalIconBinder::OnEnable()
{
    if (const auto service = Service())
        service->OnElementChanged().Subscribe(this, &ContentElementalIconBinder::HandleElementChanged);
}

void ContentElementalIconBinder::OnDisable()
{
    // Uses the kept reference rather than Service(), so disabling never triggers a lookup.
    if (_seasonService)
        _seasonService->OnElementChanged().Unsubscribe(this, &ContentElementalIconBinder::HandleElementChanged);
}

void ContentElementalIconBinder::HandleElementChanged(const ESpellElement&)
{
    _onIconKeyChanged.Raise();
}

} // namespace Morvane::Template
