#pragma once

#include "engine/base/Ref.h"
#include "game/core/patterns/GlobalServiceLocator.h"

#include <string>

namespace Morvane::Template {

/// A live event's running season as its content button shows it: the event's service, fetched on first use; the
/// active season (none outside one) and its lobby icon; and the two events on which they change. Shared by the
/// binders of the season-skin event, the special event and the hero skin pass, whose services read alike.
template <typename Service> class SeasonalEventLook {
public:
    Engine::Ref<Service> GetService() const
    {
        if (!_service)
            _service = GlobalServiceLocator::Instance().Get<Service>();
        return _service;
    }
    /// The running season's row; none while the event is not active.
    auto ActiveSeason() const
    {
        const Engine::Ref<Service> service = GetService();
        using Row = decltype(service->ActiveSeason());
        if (!service || !service->IsEventActive())
            return Row();
        return service->ActiveSeason();
    }
    /// The running season's lobby icon; empty outside a season.
    std::string IconKey() const
    {
        const auto season = ActiveSeason();
        return season ? season->LobbyIconKey : std::string();
    }
    template <typename Owner, typename Method> void Subscribe(Owner* owner, Method method) const
    {
        if (const Engine::Ref<Service> service = GetService()) {
            service->OnEventActiveChanged().Subscribe(owner, method);
            service->OnSeasonChanged().Subscribe(owner, method);
        }
    }
    /// Nothing when the service was never fetched.
    template <typename Owner, typename Method> void Unsubscribe(Owner* owner, Method method) const
    {
        if (!_service)
            return;
        _service->OnEventActiveChanged().Unsubscribe(owner, method);
        _service->OnSeasonChanged().Unsubscribe(owner, method);
    }

private:
    mutable Engine::Ref<Service> _service;
};

} // namespace Morvane::Template
